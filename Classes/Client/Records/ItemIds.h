#pragma once

// The two items that go into the purse, not into the bag.
inline constexpr int kChipsItem = 301001;
inline constexpr int kDiamondsItem = 301002;
