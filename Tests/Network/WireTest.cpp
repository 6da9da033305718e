/*
 * Checks the wire format against fixed packages, and the limits under which a bad or oversized
 * package is dropped without losing the ones after it. Bytes take one path through most tests:
 * pkg_gate passes on what may be read, XMemoryBuffer keeps what is not yet used, and pkg_decode
 * takes bytes from the front until it returns 0. Many tests put a valid package behind a refused
 * one, so a decoder that lost its place in the stream would fail them. The last tests cover the
 * buffer alone.
 */
#include <gmock/gmock.h>

#include <limits>

#include "Classes/Engine/CurrentUser.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Network/Connection/pkg_decode.h"
#include "Classes/Network/Connection/pkg_encode.h"
#include "Classes/Network/Connection/pkg_gate.h"
#include "Platform/Base/Log.h"

using namespace std::string_literals;

namespace {

// Made by an encoder that shares no code with ours, for the user 1234.
const struct {
    const char* type;
    const char* name;
    int id;
    const char* body;
    // Held as std::string and written with the s suffix, because the third vector's bytes include
    // a zero, at which a plain C string would end.
    std::string ext;
    // A start line, head lines sorted by name, an empty line, the encoded body with its newline,
    // then as many raw extra bytes as ext-data says.
    std::string wire;
} kVectors[] = {
    {"NOTIFY", "reconnection_confirm", 57, R"(null)", ""s,
     "VK5 NOTIFY 1.0\next-data:0\nid:57\nname:reconnection_confirm\nsign:3D64AD7C4C6677179CDA8E92DE90D22E\ntype:1\nuid:1234\n\n$wB$~\"\n"s},
    {"NOTIFY", "room_bet", 99, R"({"chip": 5000000000, "roomid": 7})", ""s,
     "VK5 NOTIFY 1.0\next-data:0\nid:99\nname:room_bet\nsign:907B744A3EC253841DC287967D0349DE\ntype:1\nuid:1234\n\ne9WZ1Qy14@g8F?J/[UMg[$NX\"uj*V^~U\n"s},
    {"REQ", "upload_file", 3, R"({"type": 1})", "\000\n\377"s,
     "VK5 REQ 1.0\next-data:3\nid:3\nname:upload_file\nsign:846DF8587BD0354B95CB432BF301F603\ntype:1\nuid:1234\n\ne9YN*1y1ot~\"\n\000\n\377"s},
};

// "name body ext" of each valid package, when the bytes arrive in pieces of that size and pass the gate.
std::vector<std::string> decodeAll(const std::string& stream, std::size_t pieceSize, pkg_gate gate = {}) {
    std::vector<std::string> packages;
    pkg_decode decoder;
    // Sixteen bytes are fewer than the shortest wire text above, so the buffer has to make room
    // while packages arrive.
    XMemoryBuffer buffer(16);
    for (std::size_t offset = 0; offset < stream.size(); offset += pieceSize) {
        buffer.AppendData(gate.pass(stream.substr(offset, pieceSize)));
        // decode returns how many bytes it used, and 0 when it needs more. The used bytes must
        // leave the buffer before the next call, or they would be read twice. A call may use up
        // part of a package without completing it, hence the question to is_finish.
        while (const std::size_t used = decoder.decode(buffer.span())) {
            buffer.RemoveData(static_cast<int>(used));
            if (!decoder.is_finish()) continue;
            const package& whole = *decoder.get_package();
            if (decoder.is_valid()) {
                // json::compact ends its text with a newline, so the first vector gives
                // "reconnection_confirm null" plus a newline, and extra bytes would follow
                // directly after that.
                packages.push_back(whole.get_header_name() + " " + json::compact(whole.get_json_data()) +
                                   whole.get_ext_data());
            }
            // Needed after an invalid package too, so that the next one starts from a clean
            // decoder.
            decoder.reset();
        }
    }
    return packages;
}

TEST(Wire, TheEncoderMatchesTheIndependentOne) {
    currentUser().id = 1234;
    for (const auto& vector : kVectors) {
        package message = package::build(vector.type, vector.name, *json::parse(vector.body), vector.ext);
        // The id is part of the compared bytes, so it is set to the vector's number before
        // encoding.
        message.set_header("id", std::to_string(vector.id));
        EXPECT_EQ(pkg_encode().Encode(message).view(), vector.wire);
    }
}

TEST(Wire, PackagesDecodeTheSameHoweverTheyAreSplit) {
    std::string stream;
    std::vector<std::string> expected;
    // The package with extra bytes stands in the middle. One of those bytes is a newline, so a
    // decoder that looked for a line end instead of counting three bytes would misread the package
    // after it.
    for (const auto& vector : {kVectors[0], kVectors[2], kVectors[1]}) {
        stream += vector.wire;
        expected.push_back(vector.name + " "s + json::compact(*json::parse(vector.body)) + vector.ext);
    }
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{7}, stream.size()}) {
        EXPECT_EQ(decodeAll(stream, pieceSize), expected);
    }
}

TEST(Wire, APackageWithMoreExtraBytesThanItsNameMayHaveIsDroppedWhole) {
    const std::string stream = "stray\n"s + kVectors[2].wire + kVectors[1].wire + kVectors[2].wire;
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{7}, stream.size()}) {
        // The extra data of upload_file is 3 bytes long: a limit of 2 drops both of its packages
        // and leaves one, while a limit of 3 still lets them through and gives three. The stray
        // first line yields nothing in either case.
        for (const int largest : {2, 3}) {
            pkg_gate gate;
            gate.limit_ext_data("upload_file", largest);
            const auto packages = decodeAll(stream, pieceSize, gate);
            ASSERT_EQ(packages.size(), largest == 2 ? 1u : 3u) << pieceSize;
            EXPECT_THAT(packages, testing::Contains(testing::StartsWith("room_bet ")));
        }
    }
}

TEST(Wire, APackageWhoseBodyIsLongerThanItsNameMayHaveIsDroppedWhole) {
    const std::string& limited = kVectors[2].wire;
    // Measures the body as it travels, between the empty line and the next newline. The encoded
    // text has 12 characters, so the limits tried below are 11 and 12, and the limit itself is
    // still allowed.
    const std::size_t bodyStart = limited.find("\n\n") + 2;
    const std::size_t bodyLength = limited.find('\n', bodyStart) - bodyStart;
    const std::string stream = limited + kVectors[1].wire + limited;
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{7}, stream.size()}) {
        for (const std::size_t longest : {bodyLength - 1, bodyLength}) {
            pkg_gate gate;
            gate.limit_line("upload_file", longest);
            const auto packages = decodeAll(stream, pieceSize, gate);
            ASSERT_EQ(packages.size(), longest < bodyLength ? 1u : 3u) << pieceSize;
            EXPECT_THAT(packages, testing::Contains(testing::StartsWith("room_bet ")));
            EXPECT_FALSE(gate.is_overrun());
        }
    }
}

// Counted before it is parsed, a body of too many values is not read, whatever they are; the link goes on.
TEST(Wire, ABodyOfMoreValuesThanMayBeReadIsDropped) {
    // Type 0 goes with a body that is plain JSON, which lets a test write the body by hand.
    const auto plainPush = [](const std::string& body) {
        return "VK5 PUSH 1.0\nname:room_x\ntype:0\n\n" + body + "\n";
    };
    std::string numbers = R"({"pad":[0)";
    std::string members = R"({"0":0)";
    // Starts at 1 because the first 0 is already there, so each body gets kMostValues numbers. The
    // object and array around them count as values too, which is what takes the bodies over the
    // limit.
    for (std::size_t value = 1; value < pkg_decode::kMostValues; ++value) {
        numbers += ",0";
        members += platform::format(R"(,"%zu":0)", value);
    }
    for (const std::string& body : {numbers + "]}", members + "}"}) {
        const std::string stream = plainPush(body) + kVectors[0].wire;
        EXPECT_THAT(decodeAll(stream, stream.size()), testing::ElementsAre("reconnection_confirm null\n"));
    }
    // The same head with a small body is delivered, so it was the number of values that had the
    // others dropped.
    EXPECT_EQ(decodeAll(plainPush(R"({"pad":[0,0,0]})"), 1).size(), 1u);
}

// A number longer than any that a record holds is refused before the body is parsed, wherever it stands;
// digits in a text or a comment are no number, and the longest whole number and fraction are read.
TEST(Wire, ABodyWithALongerNumberThanAnyRecordHoldsIsDropped) {
    // One digit more than is allowed, so that the same text is refused as a number but read inside
    // a text or a comment.
    const std::string digits(pkg_decode::kLongestNumber + 1, '7');
    const struct {
        std::string body;
        bool isRead;
    } kBodies[] = {
        {R"({"chips":-9223372036854775808,"price":-1.2345678901234567e-308})", true},
        {R"({"name":")" + digits + R"("})", true},
        {"{/*" + digits + "*/\"a\":1}", true},
        {R"({"chips":)" + digits + "}", false},
        {"[0,[" + digits + "]]", false},
        {R"({"price":-0.00000012345678901234567})", false},
        {"[1." + std::string(200, '3') + "]", false},
        {"[1e+" + std::string(pkg_decode::kLongestNumber, '0') + "]", false},
    };
    // The valid package behind each body is delivered either way, so 2 means that the body was
    // read and 1 that it alone was dropped. The limit lies between two fractions: this table
    // refuses one of 26 characters, and the next test reads one of 25.
    for (const auto& row : kBodies) {
        const std::string stream =
            "VK5 PUSH 1.0\nname:room_x\ntype:0\n\n" + row.body + "\n" + kVectors[0].wire;
        EXPECT_EQ(decodeAll(stream, stream.size()).size(), row.isRead ? 2u : 1u) << row.body;
    }
}

// The longest numbers that common writers give a double or a whole number of 64 bits are read, each as the
// value that was written.
TEST(Wire, TheLongestNumbersThatCommonWritersGiveAreRead) {
    // The rows at the ends of the 64-bit range are given as integers, since a double cannot hold
    // 18446744073709551615 exactly. The 21-digit number lies beyond that range and is therefore
    // expected as a double.
    const struct {
        const char* writer;
        const char* text;
        Json::Value value;
    } kWritten[] = {
        {"JavaScript, Go's JSON: 17 digits, no exponent", "-0.0000012345678901234567",
         -1.2345678901234567e-6},
        {"JavaScript: 21 digits", "-123456789012345670000", -1.2345678901234567e20},
        {"JavaScript, Python, Go: the largest", "-1.7976931348623157e+308", -1.7976931348623157e308},
        {"Java", "-1.2345678901234567E-308", -1.2345678901234567e-308},
        {"Java 17: 18 digits", "-2.82879384806159008E17", -2.82879384806159e17},
        {"Python, C's %.17g: no exponent", "-0.00012345678901234567", -1.2345678901234567e-4},
        {"C's %.17g: the least", "-4.9406564584124654e-324", -4.9406564584124654e-324},
        {"signed 64 bits", "-9223372036854775808", Json::Int64{std::numeric_limits<std::int64_t>::min()}},
        {"unsigned 64 bits", "18446744073709551615", Json::UInt64{std::numeric_limits<std::uint64_t>::max()}},
    };
    for (const auto& row : kWritten) {
        const std::string stream = "VK5 PUSH 1.0\nname:room_x\ntype:0\n\n{\"n\":"s + row.text + "}\n";
        const std::vector<std::string> read = decodeAll(stream, stream.size());
        ASSERT_EQ(read.size(), 1u) << row.writer;
        // The decoded entry is the name, a space and the compact JSON. Parsing from the space on
        // compares a value that was read, written and read again, so digits lost on the way out
        // would show as well.
        EXPECT_EQ(json::parse(read[0].substr(read[0].find(' ')))->get("n", {}), row.value) << row.writer;
    }
}

// A comment is passed over by the count as by the parser, so that a quote inside it hides no values.
TEST(Wire, ACommentHidesNoValuesFromTheCount) {
    std::string zeros = "[0";
    for (std::size_t value = 1; value < pkg_decode::kMostValues; ++value) zeros += ",0";
    zeros += "]";
    // The two quotes stand in comments on either side of the zeros. A count that took them for the
    // ends of a text would skip the whole array. The line comments end with a carriage return,
    // because a newline would end the body on the wire.
    for (const std::string& body :
         {R"({"pad":/*"*/)" + zeros + R"(/*"*/})", "{\"pad\"://\"\r" + zeros + "//\"\r}"}) {
        const std::string stream = "VK5 PUSH 1.0\nname:room_x\ntype:0\n\n" + body + "\n" + kVectors[0].wire;
        EXPECT_THAT(decodeAll(stream, stream.size()), testing::ElementsAre("reconnection_confirm null\n"))
            << body.substr(0, 12);
    }
    // The expected numbers equal one, plus one for each opening bracket and comma outside texts
    // and comments. So [1,/,2] gives 1 + 1 + 2 = 4, as a lone slash starts no comment, and a
    // comment that is never closed hides the rest.
    const struct {
        const char* text;
        std::size_t values;
    } kCounts[] = {
        {R"([1,/*,[{*/2])", 3},    {"[1,//,[{\n2]", 3}, {"[1,//,[{\r2]", 3}, {R"(["/*",1])", 3},
        {R"([1/**/,/*/,*/2])", 3}, {"[1,/*,,", 3},      {"[1,/,2]", 4},
    };
    for (const auto& row : kCounts) EXPECT_EQ(json::weigh(row.text).values, row.values) << row.text;
    // The parser has to agree with the count: it ignores the same quotes and still finds both
    // elements.
    EXPECT_EQ(json::parse(R"({"a":/*"*/[1,2]/*"*/})").value()["a"].size(), 2u);
}

// However it arrives, a line longer than may be read is not kept: its package is dropped, and the next one
// read, as is one that follows a stray line as long.
TEST(Wire, ALineLongerThanMayBeReadIsPassedOverWithItsPackage) {
    const std::string longLine(pkg_decode::kLongestPart + 1, 'x');
    // Of the three newlines after the long body, the first ends it and the other two are the extra
    // bytes that ext-data announces. They must be skipped with the dropped package.
    const std::string stream = "VK5 PUSH 1.0\nname:room_bet_chip\ntype:0\next-data:2\n\n" + longLine +
                               "\n\n\n" + kVectors[1].wire + longLine + "\n" + kVectors[0].wire;
    for (const std::size_t pieceSize : {std::size_t{64} << 10, stream.size()}) {
        pkg_gate gate;
        pkg_decode decoder;
        XMemoryBuffer buffer(16);
        // The loop of decodeAll is written out here because the test needs the largest fill of the
        // buffer, and the state of gate and decoder at the end.
        std::size_t mostHeld = 0;
        std::vector<std::string> names;
        for (std::size_t offset = 0; offset < stream.size(); offset += pieceSize) {
            buffer.AppendData(gate.pass(std::string_view(stream).substr(offset, pieceSize)));
            mostHeld = std::max(mostHeld, buffer.view().size());
            while (const std::size_t used = decoder.decode(buffer.span())) {
                buffer.RemoveData(static_cast<int>(used));
                if (!decoder.is_finish()) continue;
                if (decoder.is_valid()) names.push_back(decoder.get_package()->get_header_name());
                decoder.reset();
            }
        }
        EXPECT_THAT(names, testing::ElementsAre("room_bet", "reconnection_confirm"));
        EXPECT_FALSE(gate.is_overrun() || decoder.is_overrun());
        // With 64 KiB pieces the long lines must not pile up in the buffer. When the stream comes
        // as one piece, its own size is the bound.
        EXPECT_LE(mostHeld,
                  pieceSize < stream.size() ? pkg_decode::kLongestPart + 2 * pieceSize : stream.size());
    }
}

// Only a line that goes on far past anything that may be read, or a head longer than a line, gives up on the
// stream, for there is no telling where the next package starts.
TEST(Wire, ALineWithoutEndGivesUpOnTheStream) {
    const std::string piece(1 << 20, 'x');
    for (const std::string& start : {"VK5 PUSH 1.0\nname:room_x\n\n"s, "VK5 PUSH 1.0\nname:"s}) {
        pkg_gate gate;
        std::size_t fed = 0;
        gate.pass(start);
        // The second condition ends the loop even if the gate never gives up; the check below then
        // fails instead of the test hanging.
        while (!gate.is_overrun() && fed <= pkg_gate::kLongestDropped) {
            gate.pass(piece);
            fed += piece.size();
        }
        EXPECT_TRUE(gate.is_overrun());
        // A start with the empty line has reached the body, which may run on to kLongestDropped
        // before the gate gives up. Without it the endless line belongs to the head, where the
        // gate must stop soon after kLongestPart. Both bounds allow one piece more, since fed
        // grows by whole pieces.
        EXPECT_LE(fed, start.ends_with("\n\n") ? pkg_gate::kLongestDropped + piece.size()
                                               : pkg_decode::kLongestPart + piece.size());
    }
}

TEST(Wire, ABadPackageIsDroppedAndTheNextOneDelivered) {
    const std::string head = "VK5 PUSH 1.0\nname:bad\n";
    // The faults sit in different places: the body, an id beyond 64 bits, broken JSON, the type
    // and the start line. The broken JSON carries two extra bytes, both newlines, that have to go
    // with it.
    for (const std::string& bad :
         {head + "\n\x01\x80\n", head + "\nab~\n", head + "id:-99999999999999999999\n\nzzzz\n",
          head + "type:0\next-data:2\n\n{broken\n\n\n", head + "type:7\n\n{}\n", "stray\n"s,
          "a stray line\n"s}) {
        EXPECT_THAT(decodeAll(bad + kVectors[0].wire, 5), testing::ElementsAre("reconnection_confirm null\n"))
            << bad;
    }
}

TEST(Wire, TheLogGetsNoSecretAtAnyDepth) {
    std::string logged;
    platform::setLogSink([&](const std::string& line) { logged += line; });
    const package message = package::build_req(
        "x",
        *json::parse(
            R"({"password":"s3cret","result":[{"userssion":"s3cret","bindPwd":["s3cret"],"name":"Ann"}]})"));
    message.debug_info("send");
    // The sink holds a reference to the local string, so it must be removed before the test
    // returns.
    platform::setLogSink({});
    EXPECT_THAT(logged,
                testing::AllOf(testing::HasSubstr("Ann"), testing::Not(testing::HasSubstr("s3cret"))));
    // Hiding a secret in the log must not change the package itself, which still has to carry it.
    EXPECT_EQ(message.get_json_data()["password"], "s3cret");
}

TEST(MemoryBuffer, RefusesPlacesOutsideItsData) {
    XMemoryBuffer buffer(4);
    buffer.AppendData("abcd");
    // The buffer holds 4 bytes, so a negative length, place 5 and a null source are refused.
    EXPECT_FALSE(buffer.AppendData("x", -1) || buffer.AppendData("x", 1, 5) ||
                 buffer.AppendData(nullptr, INT32_MAX));
    EXPECT_FALSE(buffer.RemoveData(-1, 2) || buffer.RemoveData(2, -1) || buffer.RemoveData(3, 2));
    // Writing XYZ at place 2 turns abcd into abXYZ, over the old c and d; removing one byte at
    // place 1 then leaves aXYZ.
    EXPECT_TRUE(buffer.AppendData("XYZ", 3, 2) && buffer.RemoveData(1, 1));
    EXPECT_EQ(buffer.view(), "aXYZ");
}

// The connection takes each line from the front of a backlog that may hold many thousands more.
TEST(MemoryBuffer, TakingFromTheFrontMovesNothingUntilRoomIsNeeded) {
    XMemoryBuffer buffer(16);
    buffer.AppendData("abcdefgh");
    const char* start = buffer.GetData();
    EXPECT_TRUE(buffer.RemoveData(3) && buffer.RemoveData(2));
    // Taking 3 and then 2 bytes from the front moved the start by 5 and left the rest where it
    // was.
    EXPECT_EQ(buffer.GetData(), start + 5);
    EXPECT_EQ(buffer.view(), "fgh");
    EXPECT_TRUE(buffer.AppendData("ij") && buffer.RemoveData(1, 1));
    EXPECT_EQ(buffer.view(), "fhij");
    EXPECT_TRUE(buffer.AppendData("0123456789"));  // no room behind: the data moves down first
    EXPECT_EQ(buffer.view(), "fhij0123456789");
    // The 4 old and 10 new bytes leave 2 of the 16 free, so the data was moved down and the buffer
    // did not grow.
    EXPECT_EQ(buffer.GetUsableSize(), 2);
}

}  // namespace
