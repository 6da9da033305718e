#include "Classes/Client/Wire/Requests.h"

#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/Connection/Package/package.h"

namespace wire {

Json::Value object(std::initializer_list<std::pair<const char*, Json::Value>> members) {
    Json::Value body(Json::objectValue);
    for (const auto& [key, value] : members) body[key] = value;
    return body;
}

std::string request(const char* name, const Json::Value& body) {
    const package message = package::build_req(name, body);
    OnlineConnection::getInstance()->send(message);
    return message.get_header_id();
}

void notify(const char* name, const Json::Value& body, std::string_view extraBytes) {
    OnlineConnection::getInstance()->send(package::build_notify(name, body, extraBytes));
}

}  // namespace wire
