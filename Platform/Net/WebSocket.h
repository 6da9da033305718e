#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// One WebSocket connection to a "ws://" address. Main thread only: it is polled at the start of every frame.
// A started socket reports its closure exactly once, and nothing after it; an error is followed by that
// report. The owner may destroy the socket inside any callback. Destroying it reports nothing. A message is
// handed over in pieces as it comes, so that none is held whole. While the owner holds them back, none is
// handed over; while the pieces that wait hold a frame's worth of bytes, nothing more is read, and TCP slows
// the sender down.
class WebSocket {
public:
    static constexpr std::int64_t kConnectTimeOutMs = 20'000;  // on platform::clock

    // The messages of one frame stop once they have passed this many bytes; the rest wait for the next frame.
    static constexpr std::size_t kBytesPerFrame = 1 << 20;
    // The most that one piece of a message holds.
    static constexpr std::size_t kBytesPerPiece = 256 << 10;

    enum class Error { TimeOut = 0, ConnectionFailure = 1, Unknown = 2 };

    // A piece of a message.
    struct Frame {
        std::string_view bytes;  // valid during the callback
        bool isBinary = true;
        bool endsMessage = true;
    };

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onOpen(WebSocket* socket) = 0;
        virtual void onMessage(WebSocket* socket, const Frame& frame) = 0;
        virtual void onClose(WebSocket* socket) = 0;
        virtual void onError(WebSocket* socket, Error error) = 0;
    };

    // A message of more bytes is refused: the socket reports an unknown error and closes.
    explicit WebSocket(std::size_t largestMessage);
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // False, and no callback ever, for a malformed address or a second start. No callback runs inside it.
    bool start(Delegate& delegate, const std::string& url);

    // Sends one binary frame. Does nothing unless the socket is open.
    void send(std::string_view bytes);

    // Reports the closure inside this call, so the socket may be gone when it returns. Frames that were
    // already sent still go out.
    void close();

    bool isOpen() const;

    // While held, no piece of a message is handed over, nor what follows it. It may be called in a callback.
    void hold(bool held);

private:
    class Link;
    std::size_t largestMessage_;
    std::shared_ptr<Link> link_;
};

}  // namespace platform
