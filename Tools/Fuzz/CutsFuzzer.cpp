// Cuts any bytes, which a peer or the server can send, in every way: by bytes and by characters, from the
// start and from the end, with backspace and by walks through the characters as a reader sees them.

#include <string>

#include "Tests/Support/CutRules.h"
#include "Tools/Fuzz/Fuzzer.h"

std::vector<std::string> costlyInputs() {
    return {"x\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\xE0\xA0\x80\x80 e\xCC\x81"};
}

std::string sampleInput() {
    return "\xE0\xB8\x81\xE0\xB8\xB5\xE0\xB9\x88 \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD "
           "\xF0\x9F\x87\xB9\xF0\x9F\x87\xAD";
}

void tryInput(std::string_view bytes) {
    require(whereCutsBreakTheRule(bytes).empty());
}
