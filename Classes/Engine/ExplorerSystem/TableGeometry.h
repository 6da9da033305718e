#pragma once

#include <array>

#include "Platform/Base/Geometry.h"

// Where things lie on a table, in its design space of 1136 x 640.

struct HoleCardPlace {
    platform::Vec2 position;
    float angle = 0;
};

// Where a bet board's amount stands: beside its mark, or under it where a pot's stack stands beside it.
enum class LabelSide { Right, Below };

// One place round the table. It belongs to the table, not to a player: the seats rotate through the places.
struct SeatPlace {
    platform::Vec2 seat;
    platform::Vec2 dealerButton;
    std::array<HoleCardPlace, 2> holeCards;
    platform::Vec2 betBoard;
    platform::Vec2 pointerPercent;  // the turn pointer's scale while it points here
    LabelSide betLabel = LabelSide::Right;
};

// Clockwise from the bottom centre. The tenth, at the top centre, is the pok deng banker's.
// clang-format off
inline constexpr std::array<SeatPlace, 10> kSeatPlaces{{
    {{568, 181.95f},     {498.77f, 220},     {{{{573.06f, 260.28f}, -8.69f}, {{582.56f, 260.45f}, 6.72f}}}, {528.35f, 260}, {43, 144}},
    {{332.85f, 182.98f}, {264.57f, 220},     {{{{365.9f, 266.9f}, 14},       {{371.65f, 263.9f}, 32}}},     {291.5f, 260},  {90, 99}},
    {{141.2f, 268.99f},  {173.69f, 340},     {{{{229.65f, 296.06f}, 67},     {{229.65f, 290.06f}, 85}}},    {208.46f, 307}, {142, 100}},
    {{182.56f, 463.42f}, {256.62f, 433},     {{{{246.49f, 405.38f}, 122},    {{242.55f, 399.07f}, 134}}},   {244.47f, 388}, {132, 92}, LabelSide::Below},
    {{385.56f, 518.78f}, {442.02f, 467.05f}, {{{{463.94f, 438.46f}, 151},    {{458.19f, 434.71f}, 164}}},   {341.82f, 418}, {77, 115}, LabelSide::Below},
    {{752.83f, 518.78f}, {695, 467.05f},     {{{{683.69f, 430.46f}, 195},    {{675.94f, 434.21f}, 211}}},   {709.89f, 418}, {77, 115}},
    {{953.9f, 463.42f},  {878.58f, 433},     {{{{891.19f, 393.46f}, 227},    {{888.19f, 397.21f}, 240}}},   {806.56f, 388}, {132, 92}},
    {{996.27f, 268.99f}, {965.94f, 340},     {{{{908.69f, 287.34f}, 274},    {{911.94f, 294.09f}, 290}}},   {841.89f, 307}, {142, 100}},
    {{805.99f, 182.98f}, {735.45f, 220},     {{{{754.3f, 256.43f}, 315},     {{757.8f, 259.43f}, 330}}},    {762.94f, 260}, {90, 99}},
    {{568, 518.78f},     {735.45f, 220},     {},                                                            {},             {43, 80}},
}};

// The rows of kSeatPlaces that a five-seat table uses.
inline constexpr std::array kFiveSeatRows{0, 2, 4, 5, 7};

// The main pot first.
inline constexpr std::array<platform::Vec2, 8> kPotPlaces{{
    {525.74f, 424.7f}, {411.46f, 395.14f}, {525.74f, 395.14f}, {639.91f, 395.14f},
    {290.7f, 364.54f}, {290.7f, 334.85f},  {768.16f, 364.54f}, {768.16f, 334.85f},
}};

inline constexpr std::array<platform::Vec2, 5> kPublicCardPlaces{{
    {423.05f, 335.04f}, {497, 335.04f}, {570.95f, 335.04f}, {645.02f, 335.04f}, {718.97f, 335.04f},
}};
// clang-format on
