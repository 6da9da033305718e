/*
 * Signs a body by hashing the uid, the signing text and the body, joined by plus signs, with MD5.
 */
#include "Classes/Network/Connection/Signature.h"

#include <md5.h>

#include <algorithm>
#include <cctype>

#include "Classes/Engine/Settings.h"

std::string MD5Digest(std::string_view text) {
    char digits[MD5_DIGEST_STRING_LENGTH];
    std::string digest = MD5Data(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), digits);
    // Taken as unsigned char, since std::toupper is undefined for other negative values than EOF.
    std::ranges::transform(digest, digest.begin(), [](unsigned char digit) { return std::toupper(digit); });
    return digest;
}

std::string get_session() {
    return settings().signingText;
}

std::string signBody(const std::string& uid, const std::string& body) {
    return MD5Digest(uid + "+" + get_session() + "+" + body);
}
