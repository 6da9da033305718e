#pragma once

#include <string>
#include <string_view>

// 32 upper-case hexadecimal digits.
std::string MD5Digest(std::string_view text);

// The signing text, which the server knows too.
std::string get_session();

// The "sign" header of a package with that "uid" header and that plain body, line feed included.
std::string signBody(const std::string& uid, const std::string& body);
