/*
 * Wraps a named JSON body into a package and hands it to the shared OnlineConnection; request()
 * also returns the package's header id, by which its reply can be matched.
 */
#include "Classes/Client/Wire/Requests.h"

#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/Connection/Package/package.h"

namespace wire {

std::string request(const char* name, const Json::Value& body) {
    const package message = package::build_req(name, body);
    OnlineConnection::getInstance()->send(message);
    return message.get_header_id();
}

void notify(const char* name, const Json::Value& body, std::string_view extraBytes) {
    OnlineConnection::getInstance()->send(package::build_notify(name, body, extraBytes));
}

}  // namespace wire
