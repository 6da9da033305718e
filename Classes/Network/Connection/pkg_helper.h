#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The body cipher: turns a body into one printable line and back. The key is the package's id.
namespace pkg_helper {

// The text ends at its first zero byte.
std::string encrpy_data(std::string_view text, int key);

// Nothing when the line holds a character or an unfinished escape that enciphering never produces.
std::optional<std::string> decrpy_data(std::string_view text, int key);
// The same over the line itself, which is never shorter: gives the length of the plain text at its start.
std::optional<std::size_t> decrpy_data_in_place(std::span<char> line, int key);

}  // namespace pkg_helper
