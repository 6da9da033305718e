#pragma once

#include "Classes/Network/Connection/Package/XMemoryBuffer.h"

class package;

// Writes a package in the wire format (pkg_wire_format); every line ends in one line feed:
//
//     VK5 REQ 1.0        the protocol line
//     key:value          the headers, in key order
//                        an empty line
//     {...}              the body, enciphered when the header "type" is 1
//     ...                as many raw bytes as the header "ext-data" says
class pkg_encode {
public:
    // Signs the package. The bytes are good until the next call.
    const XMemoryBuffer& Encode(package& message);

private:
    XMemoryBuffer buffer_{512};
};
