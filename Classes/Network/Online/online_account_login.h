#pragma once

#include <string>

#include "Classes/Network/Online/common/online_component.h"

// The login request. It adds the device's facts, and keeps the session of a reply.
class online_account_login : public online_component {
public:
    using online_component::online_component;
    static platform::Ref<online_account_login> CreateRequest(online_observer* observer) {
        return platform::make<online_account_login>(observer);
    }

    // `type` is a LoginKind; head address and name are those of a social login, and otherwise empty.
    void Send(int type, const std::string& account, const std::string& password, const std::string& headUrl,
              const std::string& name);

    FunctionId GetFunctionID() const override { return FunctionId::Login; }
    const char* GetFunctionName() const override { return "online_account_login"; }

private:
    void OnRequestSuccess(const Json::Value& result) override;
};

// What a login and a registration both say of the account and the device.
Json::Value accountBody(int type, const std::string& account, const std::string& password);
