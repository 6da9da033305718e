#pragma once

#include <string>

// What differs from one installation of the service to another. The defaults lead to the practice server, so
// nothing leaves the machine unasked.
struct Settings {
    std::string noticeHost;
    std::string gameHost;  // used when the notice service names none
    std::string trackingUrl;
    std::string geocodingOrigin;  // scheme, host and port

    // Opened in the browser, or shared.
    std::string fanPageUrl = "https://example.com/poker/fans";
    std::string storePageUrl = "https://example.com/poker";
    std::string appIconUrl = "https://example.com/poker/icon.png";

    // The build supplies these; see CMakeLists.txt beside this file.
    std::string signingText;  // must equal the server's
    std::string saveKeyA;     // must be those that the stored save files were written with
    std::string saveKeyB;
};

// To be changed before the launch only.
Settings& settings();

// Puts the game server and all web services on one host.
void setServiceHost(const std::string& host);

// Where the notice service is asked.
std::string noticeUrl(int language);
