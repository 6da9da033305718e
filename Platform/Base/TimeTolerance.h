#pragma once

namespace platform {

// Sixty frames of 1/60 s must make a second in spite of rounding.
inline constexpr float kTimeTolerance = 1e-4f;

}  // namespace platform
