#pragma once

#include <string>

// Where the game server is. Either part may be empty.
struct ServerAddress {
    std::string host;
    std::string port;

    bool isComplete() const { return !host.empty() && !port.empty(); }
};

// The settings keys "IP" and "PORT". A host that is no plain host name or address reads as empty.
ServerAddress storedServerAddress();

// The configured host on the standard port.
ServerAddress defaultServerAddress();

// What UserInfo holds.
ServerAddress userServerAddress();

// Connects to the stored address if that is complete, else to the fallback if that is. False when neither is.
bool connectToServer(const ServerAddress& fallback);

// Connects to the stored address; without one, connects to the host that the notice service names and stores
// it, if that is a plain host name or address.
void connectToAnnouncedServer(const std::string& host);
