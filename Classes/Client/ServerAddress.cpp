#include "Classes/Client/ServerAddress.h"

#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/Settings.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Platform/Net/HostName.h"
#include "Platform/Storage/Preferences.h"

namespace preferences = platform::preferences;

namespace {

constexpr char kHostKey[] = "IP";
constexpr char kPortKey[] = "PORT";
constexpr char kStandardPort[] = "8089";

}  // namespace

// A host stored before it was checked counts as none, so that the next announced one replaces it.
ServerAddress storedServerAddress() {
    std::string host = preferences::getString(kHostKey);
    if (!platform::isPlainHost(host)) host.clear();
    return {std::move(host), preferences::getString(kPortKey)};
}

ServerAddress defaultServerAddress() {
    return {settings().gameHost, kStandardPort};
}

ServerAddress userServerAddress() {
    return {UserInfo::getInstance()->getIp(), UserInfo::getInstance()->getPort()};
}

bool connectToServer(const ServerAddress& fallback) {
    const ServerAddress stored = storedServerAddress();
    const ServerAddress& chosen = stored.isComplete() ? stored : fallback;
    if (!chosen.isComplete()) return false;
    OnlineConnection::getInstance()->Connect(chosen.host, chosen.port);
    return true;
}

// The announced host is kept for good, so anything but a bare host counts as no host at all.
void connectToAnnouncedServer(const std::string& host) {
    const ServerAddress announced{platform::isPlainHost(host) ? host : std::string(), kStandardPort};
    if (!connectToServer(announced) || storedServerAddress().isComplete()) return;
    preferences::setString(kHostKey, announced.host);
    preferences::setString(kPortKey, announced.port);
}
