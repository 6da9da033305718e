// Feeds any bytes to the package decoder, as the connection does with what the socket delivers.

#include "Classes/Network/Connection/pkg_decode.h"
#include "Tools/Fuzz/Fuzzer.h"

std::string sampleInput() {
    return "VK5 PUSH 1.0\next-data:3\nid:7\nname:room_chat\nsign:0\nstate:200\ntype:0\nuid:1\n\n"
           R"({"result":{"password":"\u00e9","list":[1,-2.5e3,null,true]}})"
           "\nabcVK5 RESP 1.0\nid:2\ntype:1\n\n ~Cy!g\t\n";
}

void tryInput(std::string_view bytes) {
    pkg_decode decoder;
    while (const std::size_t taken = decoder.decode(bytes)) {
        require(taken <= bytes.size());
        bytes.remove_prefix(taken);
        if (decoder.is_overrun()) return;
        if (!decoder.is_finish()) continue;
        if (decoder.is_valid()) decoder.get_package()->debug_info("fuzz");
        decoder.reset();
    }
}
