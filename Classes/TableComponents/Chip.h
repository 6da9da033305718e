#pragma once

#include <cstdint>

#include "Platform/Scene/Node.h"

// One chip of one of the 15 denominations, centred on its origin.
class Chip : public platform::Node {
public:
    static constexpr int kNone = -1;

    // Null for a type outside 0-14.
    static platform::Ref<Chip> createByType(int type) { return platform::makeAndInit<Chip>(type); }
    bool init(int type) { return initByType(type); }

    static std::int64_t AnalyticalTypeToValue(int type);  // kNone for an unknown type
    // The largest denomination that fits, or else the smallest; kNone for an amount below 1.
    static int AnalyticalValueToType(std::int64_t amount);

    std::int64_t getChipValue() const { return value_; }

private:
    bool initByType(int type);
    void onExit() override { removeAllChildren(); }

    std::int64_t value_ = kNone;
};
