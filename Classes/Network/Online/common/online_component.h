#pragma once

#include "Classes/Network/Online/common/online_observer.h"
#include "Platform/Base/Ref.h"

class online_request_manager;

// A one-shot request. The manager holds it from its sending to its end.
class online_base : public platform::Counted {
public:
    explicit online_base(online_observer* observer) : observer_(observer) {}

    // A closed request ignores its reply.
    virtual void Close() { observer_ = nullptr; }
    virtual bool IsInProcess() const = 0;
    virtual FunctionId GetFunctionID() const = 0;
    virtual const char* GetFunctionName() const = 0;
    virtual bool IsOnlineComponent() const { return false; }

    online_observer* GetObserver() const { return observer_; }
    static online_request_manager& get_request_manager();

private:
    online_observer* observer_;
};

// A request to the game server. There is no time-out, and a reply whose "state" is not "0" ends it in
// silence.
class online_component : public online_base {
public:
    static constexpr int kReplyTimeout = 1;

    using online_base::online_base;

    void Close() override;
    bool IsInProcess() const override { return inProcess_; }
    FunctionId GetFunctionID() const override { return FunctionId::None; }
    const char* GetFunctionName() const override { return "online_component"; }
    bool IsOnlineComponent() const override { return true; }

    void on_responsed(const package& reply);
    void OnScheduleTimeout(int kind);

protected:
    void send_request(const package& request);
    // Called only while there is an observer.
    virtual void OnRequestSuccess(const Json::Value& result);

private:
    void fail(const Json::Value& error);

    bool inProcess_ = false;
};
