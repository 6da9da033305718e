#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Platform/Scene/Touch.h"

enum class TipsBoxType { YesNo, Ok, GoodsIntroduction, TopScrollBox, ScrollingToast, TimedToast };

inline constexpr int kTipsBoxTag = 8999;  // on the running screen's main layer; also its z
inline constexpr int kToastTag = 8998;

// What a toast shows. The toast keeps its own copy.
struct TipsBoxTopInfo {
    TipsBoxType type = TipsBoxType::TimedToast;
    std::string text;
    int tag = 0;  // an invitation's room id
    bool hasButton = false;
    std::string inviterName;
    std::int64_t smallBlind = 0;
};

// The way to TipsBox for code that lies below it. Until a presenter is set, nothing is shown.
class TipsPresenter {
public:
    using Action = std::function<void()>;
    using ToastHandler = std::function<void(const TipsBoxTopInfo& info, platform::TouchPhase phase)>;

    virtual ~TipsPresenter() = default;

    // As TipsBox::CallTips and TipsBox::CallTipsTop, on the running screen.
    virtual void CallTips(TipsBoxType, const std::string& /*text*/, const std::string& /*textKey*/,
                          Action /*yes*/ = {}, Action /*no*/ = {}) {}
    virtual void CallTipsTop(const TipsBoxTopInfo&, ToastHandler = {}) {}
};

TipsPresenter& tips();
void setTipsPresenter(TipsPresenter& presenter);  // it must outlive its use
