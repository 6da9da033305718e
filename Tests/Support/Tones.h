#pragma once

#include <string>

// Sound in the voice format, for checking the signal and not only its length.
namespace test {

inline constexpr int kPcmBytesPerMs = 16;

std::string tone(double hertz, int milliseconds);

// How much of the sound's energy lies at that pitch, from 0 to 1.
double shareAt(const std::string& pcm, double hertz);

std::string encoded(const std::string& pcm);
std::string decoded(const std::string& frames);

}  // namespace test
