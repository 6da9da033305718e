/*
 * Gives the parts of a table short calls for bet limits, chip amounts, toasts and message boxes.
 */
#include "Classes/Table/TableServices.h"

#include <limits>

#include "Classes/Engine/Tips.h"
#include "Classes/Engine/Tools/localTools.h"

namespace table {

std::int64_t minimumBetTimes(int factor) {
    // For factor 4 the bet is capped at an eighth of the largest value, so the product stays
    // within half of it. A negative bet counts as 0.
    const std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 2 / factor;
    return std::clamp<std::int64_t>(room().minBetMoney, 0, limit) * factor;
}

std::string chipText(std::int64_t amount) {
    return localTools::ToChipString(amount, false);
}

void showToast(const std::string& text) {
    TipsBoxTopInfo toast;
    toast.text = text;
    tips().CallTipsTop(toast);
}

void tellUser(const std::string& textKey) {
    tips().CallTips(TipsBoxType::Ok, {}, textKey);
}

void askUser(const std::string& questionKey, std::function<void()> onYes) {
    tips().CallTips(TipsBoxType::YesNo, {}, questionKey, std::move(onYes));
}

}  // namespace table
