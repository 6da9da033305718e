/*
 * Checks the cipher against fixed pairs, then as a round trip, then on lines it has to refuse.
 */
#include <gtest/gtest.h>

#include "Classes/Network/Connection/Signature.h"
#include "Classes/Network/Connection/pkg_helper.h"

using namespace pkg_helper;

TEST(Cipher, MatchesAnIndependentEncoder) {
    const std::tuple<int, std::string, std::string> cases[]{
        {0, "null\n", R"(\(9,~%)"},
        {57, "\x7b\x22\x61\x22\x3a\x22\xc3\xa9\xe6\xb8\xb8\x22\x7d\x0a", R"(pHu:"v 5 n ~2 { X9/~S)"},
        {15, "\x01\x20\x21\x22\x7d\x7e\x7f\x80\x81\xff", "~W~g~DZJ!L!$\t !+ ~\\"},
    };
    // Both directions are held against the table, because a mistake shared by the two functions
    // would still pass a round trip.
    for (const auto& [key, plain, cipher] : cases) {
        EXPECT_EQ(encrpy_data(plain, key), cipher);
        EXPECT_EQ(decrpy_data(cipher, key), plain);
    }
    EXPECT_EQ(signBody("1234", "null\n"), "3D64AD7C4C6677179CDA8E92DE90D22E");
}

TEST(Cipher, EveryByteComesBackUnderAnyKey) {
    std::string plain;
    for (int byte = 1; byte <= 255; ++byte) plain += static_cast<char>(byte);
    // Negative keys and both ends of the int range have to work too.
    for (const int key : {0, 7, -3, INT_MAX, INT_MIN})
        EXPECT_EQ(decrpy_data(encrpy_data(plain, key), key), plain);
}

TEST(Cipher, RefusesWhatEncipheringNeverProduces) {
    // A bad line gives nullopt as a whole, not the part before the fault.
    for (const char* line : {"abc~", "abc!", "abc ", "a\x7f", "a\xe4", "~~a", "\r"}) {
        EXPECT_EQ(decrpy_data(line, 1), std::nullopt) << line;
    }
}
