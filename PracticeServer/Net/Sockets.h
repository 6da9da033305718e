#pragma once

#include <memory>
#include <string>

#include "PracticeServer/PracticeServer.h"

namespace practice {

struct WebReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// The listening ports and their connections. The listener is called from poll() only.
class Sockets {
public:
    class Listener {
    public:
        virtual void onOpen(int link) = 0;
        virtual void onFrame(int link, const std::string& bytes) = 0;
        virtual void onClose(int link) = 0;
        virtual WebReply onWebRequest(const WebRequest& request) = 0;

    protected:
        ~Listener() = default;
    };

    // Throws std::runtime_error when it cannot listen, or the host is not loopback.
    Sockets(const std::string& host, Listener& listener);
    ~Sockets();

    void poll();
    void send(int link, std::string bytes);  // as one binary frame
    bool allSent() const;
    void cutAll();
    void acceptLinks(bool accept);
    // Throws std::runtime_error when it cannot listen there.
    void acceptLinksAlsoOn(int port);

private:
    struct Ports;
    std::unique_ptr<Ports> ports_;
};

}  // namespace practice
