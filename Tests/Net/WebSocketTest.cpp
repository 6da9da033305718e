/*
 * Runs a WebSocket client against a TCP peer that the tests drive with raw bytes over loopback. A
 * test completes the handshake, has the peer write or read frames and steps the game; the delegate
 * callbacks turn what arrives into strings, whose order is compared. Client and peer mostly share
 * one thread, so a write too large for the socket buffers needs a thread of its own. A test that
 * wants another size limit replaces the socket before opening it.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/tcp.h>
#include <sha1.h>
#include <unistd.h>

#include <thread>

#include "Platform/Base/Clock.h"
#include "Platform/Net/WebSocket.h"
#include "Tests/Support/Frames.h"

using namespace platform;
using namespace test;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The high bit marks a frame that ends its message; the low four bits give the kind: 1 text, 2
// binary, 8 close.
constexpr char kTextFrame = '\x81';
constexpr char kBinaryFrame = '\x82';
constexpr char kCloseFrame = '\x88';

// Takes six bits at a time and reads zeros past the end. For the single byte 0x4D the window is
// 0x4D00: shifted by 10 it gives 19, T, then shifted by 4 and masked it gives 16, Q, and padding
// makes TQ==.
std::string base64(const std::string& bytes) {
    constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto byteAt = [&](std::size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
    };
    std::string text;
    for (std::size_t bit = 0; bit < bytes.size() * 8; bit += 6) {
        text += kDigits[(byteAt(bit / 8) << 8 | byteAt(bit / 8 + 1)) >> (10 - bit % 8) & 63];
    }
    return text + std::string((4 - text.size() % 4) % 4, '=');
}

// The accept value is the base64 of the SHA-1 of the client's key followed by the protocol's fixed
// identifier. The key is 16 bytes in base64, hence 24 characters.
std::string acceptKey(const std::string& request) {
    const std::string header = "Sec-WebSocket-Key: ";
    const std::string text =
        request.substr(request.find(header) + header.size(), 24) + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    std::string digest(SHA1_DIGEST_LENGTH, '\0');
    SHA1_CTX context;
    SHA1Init(&context);
    SHA1Update(&context, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    SHA1Final(reinterpret_cast<std::uint8_t*>(digest.data()), &context);
    return base64(digest);
}

// Plays the server by hand, byte for byte, and owns the socket as the game does: until its close callback.
class WebSocketTest : public testing::Test, public WebSocket::Delegate {
protected:
    // The port is left zero, so the system picks a free one, and getsockname reads it back for the
    // URL. Once listening, the system completes connections by itself, even before accept.
    void SetUp() override {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(listener_, 1);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        url_ = "ws://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "//";
    }

    void onOpen(WebSocket*) override { events_.push_back("open"); }
    void onError(WebSocket*, WebSocket::Error error) override {
        events_.push_back("error " + std::to_string(static_cast<int>(error)));
    }
    // An event a whole message.
    void onMessage(WebSocket* socket, const WebSocket::Frame& frame) override {
        EXPECT_LE(frame.bytes.size(), WebSocket::kBytesPerPiece);
        bytesThisFrame_ += frame.bytes.size();
        ++pieces_;
        arriving_ += frame.bytes;
        if (!frame.endsMessage) return;
        events_.push_back((frame.isBinary ? "binary " : "text ") + std::exchange(arriving_, {}));
        // Has to come last: close() calls onClose before it returns, and that destroys the socket.
        if (events_.back() == "binary quit") socket->close();
    }
    void onClose(WebSocket* socket) override {
        EXPECT_EQ(socket, socket_.get());
        events_.push_back("close");
        socket_.reset();
    }

    std::vector<std::string> eventsOfNextFrame() {
        bytesThisFrame_ = 0;
        stepFrames();
        return std::exchange(events_, {});
    }

    // The recv here blocks, so the frame that lets the client send its request has to be stepped
    // first.
    void open() {
        ASSERT_TRUE(socket_->start(*this, url_));
        peer_ = accept(listener_, nullptr, nullptr);
        const int on = 1;
        setsockopt(peer_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        stepFrames();
        std::string request(1000, '\0');
        request.resize(recv(peer_, request.data(), request.size(), 0));
        EXPECT_THAT(request, testing::StartsWith("GET // HTTP/1.1"));
        write("HTTP/1.1 101 -\r\nUpgrade: websocket\r\nConnection: upgrade\r\nSec-WebSocket-Accept: " +
              acceptKey(request) + "\r\n\r\n");
        ASSERT_THAT(eventsOfNextFrame(), ElementsAre("open"));
    }

    // Blocks while the socket buffers are full. MSG_NOSIGNAL makes a write to a closed connection
    // fail instead of raising a signal that ends the process.
    void write(const std::string& bytes) { send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // Server frames are not masked, so the second byte is the length alone, and bytes may hold at
    // most 125. The inner parentheses build a string first; without them the two chars would be
    // added as integers.
    void writeFrame(char kind, const std::string& bytes) {
        write(kind + (static_cast<char>(bytes.size()) + bytes));
    }
    // With its length in eight bytes.
    void writeLongFrame(const std::string& bytes) {
        std::string length(8, '\0');
        // Most significant byte first: a size of 300, 0x012C, puts 0x2C in length[7] and 0x01 in
        // length[6].
        for (int i = 0; i < 8; ++i) length[7 - i] = static_cast<char>(bytes.size() >> (8 * i));
        write(kBinaryFrame + "\x7F"s + length + bytes);
    }

    // Does not wait: the bytes have to be in the socket already, so a missing frame fails the test
    // instead of hanging it.
    std::string read(std::size_t size) {
        std::string bytes(size, '\0');
        EXPECT_EQ(recv(peer_, bytes.data(), size, MSG_DONTWAIT), static_cast<ssize_t>(size));
        return bytes;
    }

    // The frame's first byte, then its unmasked bytes.
    std::string readFrame() {
        const std::string head = read(2);
        // The high bit only says that the frame is masked, as client frames must be. A length of
        // 126 means that the real one follows in two bytes, high byte first; the eight-byte form
        // is not read here.
        std::size_t size = head[1] & 0x7F;
        if (size == 126) size = ntohs(*reinterpret_cast<const std::uint16_t*>(read(2).data()));
        const std::string mask = read(4);
        std::string bytes = read(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] ^= mask[i % 4];
        return head[0] + bytes;
    }

    int listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int peer_ = -1;
    std::string url_;
    // A message of this size and one a byte longer both fit the one-byte length, which ends at
    // 125.
    static constexpr std::size_t kLargestMessage = 100;

    std::unique_ptr<WebSocket> socket_ = std::make_unique<WebSocket>(kLargestMessage);
    std::vector<std::string> events_;
    std::string arriving_;
    std::size_t bytesThisFrame_ = 0;
    int pieces_ = 0;
};

TEST_F(WebSocketTest, CarriesWholeFramesBothWaysWithoutDelay) {
    open();
    const std::string large(20'000, 'x');
    // No frame is stepped between sending and reading, so the bytes have to leave within send()
    // itself.
    socket_->send("a\0b"s);
    socket_->send(large);
    EXPECT_EQ(readFrame(), kBinaryFrame + "a\0b"s);
    EXPECT_TRUE(readFrame() == kBinaryFrame + large);

    writeFrame(kBinaryFrame, "c\0d"s);
    writeFrame(kTextFrame, "words");
    EXPECT_THAT(eventsOfNextFrame(), ElementsAre("binary c\0d"s, "text words"));
}

TEST_F(WebSocketTest, AMessageLongerThanTheLargestIsAnUnknownError) {
    open();
    writeFrame(kBinaryFrame, std::string(kLargestMessage, 'x'));
    writeFrame(kBinaryFrame, std::string(kLargestMessage + 1, 'y'));
    shutdown(peer_, SHUT_WR);
    EXPECT_THAT(eventsOfNextFrame(),
                ElementsAre("binary " + std::string(kLargestMessage, 'x'), "error 2", "close"));
}

// A sender faster than the game is held back by the socket: each frame takes in about a frame's worth of
// bytes, and what is not taken waits in the connection, not in the process.
TEST_F(WebSocketTest, AFastSenderIsTakenInAFrameWorthOfBytesAtATime) {
    constexpr std::size_t kMessageBytes = 60'000;
    constexpr int kMessages = 300;  // 18 MB
    socket_ = std::make_unique<WebSocket>(kMessageBytes);
    open();
    // The writes block once the buffers are full, so they need their own thread while this one
    // steps frames.
    std::thread sender([&] {
        const std::string bytes(kMessageBytes, 'x');
        for (int message = 0; message < kMessages; ++message) {
            const std::uint16_t size = htons(kMessageBytes);
            // 0x7E is 126, which announces a two-byte length: 60,000 is 0xEA60 and goes out as EA,
            // then 60.
            write(kBinaryFrame + "\x7E"s + std::string(reinterpret_cast<const char*>(&size), 2) + bytes);
        }
    });
    // Gives the sender time to fill the buffers, so that the early frames have more waiting than
    // they may take.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::size_t mostInAFrame = 0;
    std::size_t received = 0;
    for (int frame = 0; frame < 10'000 && received < kMessages; ++frame) {
        received += eventsOfNextFrame().size();
        mostInAFrame = std::max(mostInAFrame, bytesThisFrame_);
    }
    sender.join();
    EXPECT_EQ(received, kMessages);
    // A frame may pass its budget by one piece, the one that crosses it.
    EXPECT_LE(mostInAFrame, WebSocket::kBytesPerFrame + WebSocket::kBytesPerPiece);
}

// A message is never held whole: it comes in pieces as it arrives, of which only the last ends it.
TEST_F(WebSocketTest, ALongMessageComesInPieces) {
    const std::string message(3 * WebSocket::kBytesPerPiece + 5, 'm');
    socket_ = std::make_unique<WebSocket>(message.size());
    open();
    std::thread writer([&] { writeLongFrame(message); });
    std::vector<std::string> events;
    for (int frame = 0; frame < 1000 && events.empty(); ++frame) events = eventsOfNextFrame();
    writer.join();
    EXPECT_THAT(events, ElementsAre("binary " + message));
    // Three full pieces and five bytes cannot come in fewer than four, as onMessage checks the
    // size of each.
    EXPECT_GE(pieces_, 4);
}

// While the owner holds them back, neither messages nor what follows them are handed over, and they come in
// their order once it lets go.
TEST_F(WebSocketTest, HeldBackMessagesWaitAndComeInTheirOrder) {
    open();
    socket_->hold(true);
    writeFrame(kBinaryFrame, "one");
    writeFrame(kBinaryFrame, "two");
    writeFrame(kCloseFrame, "");
    for (int frame = 0; frame < 10; ++frame) EXPECT_THAT(eventsOfNextFrame(), IsEmpty());
    socket_->hold(false);
    EXPECT_THAT(eventsOfNextFrame(), ElementsAre("binary one", "binary two", "close"));
}

TEST_F(WebSocketTest, ALocalCloseIsReportedInsideTheCallAndTheLastFrameStillGoesOut) {
    open();
    socket_->send("bye");
    socket_->close();
    // No frame has been stepped since close(), and socket_ is already gone when the peer reads the
    // two frames below.
    EXPECT_THAT(std::exchange(events_, {}), ElementsAre("close"));
    EXPECT_EQ(readFrame(), kBinaryFrame + "bye"s);
    EXPECT_EQ(readFrame()[0], kCloseFrame);
    close(peer_);
    EXPECT_THAT(eventsOfNextFrame(), IsEmpty());
}

TEST_F(WebSocketTest, ClosingInsideACallbackDropsWhatWasStillWaiting) {
    open();
    writeFrame(kBinaryFrame, "quit");
    writeFrame(kBinaryFrame, "late");
    EXPECT_THAT(eventsOfNextFrame(), ElementsAre("binary quit", "close"));
}

TEST_F(WebSocketTest, TheServersCloseFrameComesAfterItsLastMessage) {
    open();
    writeFrame(kBinaryFrame, "last");
    writeFrame(kCloseFrame, "");
    EXPECT_THAT(eventsOfNextFrame(), ElementsAre("binary last", "close"));
}

TEST_F(WebSocketTest, AHangUpIsAPlainClose) {
    open();
    close(peer_);
    EXPECT_THAT(eventsOfNextFrame(), ElementsAre("close"));
}

TEST_F(WebSocketTest, GarbageIsAnUnknownError) {
    open();
    write("\xFF\xFF garbage garbage");
    shutdown(peer_, SHUT_WR);
    EXPECT_THAT(eventsOfNextFrame(), ElementsAre("error 2", "close"));
}

TEST_F(WebSocketTest, ARefusedConnectionIsAFailure) {
    close(listener_);
    // start() still succeeds; the refusal is told on the next frame, not inside the call.
    ASSERT_TRUE(socket_->start(*this, url_));
    EXPECT_THAT(events_, IsEmpty());
    EXPECT_THAT(eventsOfNextFrame(), ElementsAre("error 1", "close"));
}

TEST_F(WebSocketTest, ASilentServerTimesOutByTheGamesClock) {
    // The system completes the connection, but nobody answers the handshake. One second short of
    // the limit nothing is reported; reaching the limit is enough.
    ASSERT_TRUE(socket_->start(*this, url_));
    clock::advance(WebSocket::kConnectTimeOutMs / 1000 - 1);
    EXPECT_THAT(eventsOfNextFrame(), IsEmpty());
    clock::advance(1);
    EXPECT_THAT(eventsOfNextFrame(), ElementsAre("error 0", "close"));
}

TEST_F(WebSocketTest, MalformedAddressesAndDestroyedSocketsReportNothing) {
    for (const char* url :
         {"", "http://a:1//", "ws://:8089//", "ws://a://", "ws://a:70000//", "ws://a\r\nb:1//"}) {
        EXPECT_FALSE(socket_->start(*this, url)) << url;
    }
    // Closing a socket that never started is as quiet as destroying one that is still connecting.
    socket_->close();
    ASSERT_TRUE(socket_->start(*this, url_));
    socket_.reset();
    EXPECT_THAT(eventsOfNextFrame(), IsEmpty());
}

}  // namespace
