#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Geometry.h"
#include "Platform/Base/Ref.h"

namespace platform {
class Shader;
class Sprite;
class Texture;
}  // namespace platform

// Small functions that the screens share.
namespace localTools {

// ---- Amounts

// "9999", "12.3K", "4M"; tenths are cut off. Nothing below 1 gives "0", without the "$".
std::string ToChipString(std::int64_t amount, bool dollar = false);
// A buy-in: whole thousands, or tenths of millions and billions. `rounded` gets the amount that the text
// shows.
std::string ToChipSitString(std::int64_t amount, std::int64_t* rounded = nullptr);
std::string itoStr(std::int64_t amount);  // "1,234,567"
double RoomChioToDivision(std::int64_t amount);
// value / (max - min); 0 for a value below min, and for an empty range.
float ChioToPercent(std::int64_t value, std::int64_t min, std::int64_t max);

// ---- Time

// Wall-clock milliseconds, wrapped to 32 bits. Take differences with msSince().
int getTimeMs();
std::uint32_t msSince(int timeMs);
std::string s_to_t(int seconds);    // whole minutes, rounded up
std::string s_to_t_s(int seconds);  // "07:05"
std::string getCurrTime();

// ---- Text

bool isNumberAndLetter(const std::string& text);
bool isMailAddress(const std::string& text);
bool isPasswordFomatRight(const std::string& text);
bool isAllBlank(const std::string& text);
bool isIncludeBlank(const std::string& text);  // blanks at the ends do not count
bool isInputLegal(const std::string& text);
inline std::string CheckTextEN(std::string text) {
    return text;
}
// Removes CJK ideographs; true when there was one. Malformed UTF-8 is left alone.
bool filterZh(std::string& text);
// Empty pieces included. The separator must not be empty.
std::vector<std::string> split(const std::string& text, std::string_view separator);
std::string gb23122utf8(const std::string& text);  // "" when it cannot be converted

// ---- Files and drawing

// Writes header and data to a file of the writable path, whole or not at all.
bool saveFile(const std::string& fileName, std::string_view data, std::string_view header = {});

platform::Shader* createGLPorgramState(const std::string& fragmentShaderFile);
platform::Shader* greyShader();
platform::Ref<platform::Texture> createRoundTexture(platform::Sprite* sprite, int width, int height);

// The rotation about the line from `a` to `b`; rows of a matrix for column vectors.
using Matrix = std::array<std::array<float, 4>, 4>;
Matrix RotateArbitraryLine(platform::Vec3 a, platform::Vec3 b, float radians);

// A panel over the running screen that takes every touch; its removal takes half a second.
void CallEideBoxMaskLayer();
void RemoveEideBoxMaskLayer();

}  // namespace localTools

inline unsigned toData(unsigned value) {
    return value;
}
