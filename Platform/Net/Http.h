#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// HTTP and HTTPS requests. They start at once and run side by side; each is answered exactly once, at the
// start of a later frame, unless it is cancelled. Main thread only.
namespace platform::http {

inline constexpr std::size_t kMaxBodyBytes = 16 << 20;
inline constexpr std::int64_t kTimeOutMs = 60'000;  // on platform::clock

struct Response {
    bool succeeded = false;  // a whole answer arrived, whatever its status
    int status = 0;
    std::string body;
    std::string error;  // why the answer is not ok()

    bool ok() const { return succeeded && status >= 200 && status <= 299; }
};

using Callback = std::function<void(const Response&)>;

// Names a request under way. Dropping the handle does not end the request.
class Request {
public:
    Request() = default;
    explicit Request(std::uint64_t id) : id_(id) {}

    // Ends the request without a call of its callback. Harmless once it has been answered.
    void cancel() const;
    bool isPending() const;

private:
    std::uint64_t id_ = 0;
};

Request get(const std::string& url, Callback callback);

// Sends the bytes as they are, with no content type.
Request post(const std::string& url, std::string body, Callback callback = {});

std::size_t pendingCount();

}  // namespace platform::http
