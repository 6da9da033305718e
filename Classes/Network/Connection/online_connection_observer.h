#pragma once

class package;

using ErrorCode = int;

// A package is good only during the call.
class online_connection_observer {
public:
    virtual void on_reqt_responsed(const package*) {}
    virtual void on_push_arrived(const package*) {}
    // Of a push whose body could not be read or was too long: its headers only.
    virtual void on_push_dropped(const package*) {}
    virtual void on_net_error(const ErrorCode&) {}

protected:
    ~online_connection_observer() = default;
};
