#include "Classes/Client/Records/PlayStatistics.h"

#include <cstdlib>

namespace {

constexpr int kCardsInAHand = 5;
constexpr int kAce = 14;
constexpr std::size_t kShortCode = 2;
constexpr std::size_t kLongCode = 3;

}  // namespace

std::string PlayStatistics::getCard(int index) const {
    if (bestCards_.size() < kCardsInAHand * kShortCode || index < 0 || index >= kCardsInAHand) return {};
    for (std::size_t start = 0; start + 1 < bestCards_.size(); --index) {
        // Two digits that read as more than an ace are a one-digit point and the next card's suit.
        const int point = std::atoi(bestCards_.substr(start + 1, 2).c_str());
        const std::size_t length = point > kAce ? kShortCode : kLongCode;
        if (index == 0) return bestCards_.substr(start, length);
        start += length;
    }
    return {};
}
