/*
 * Serialises a package into one reused buffer: the compact body is signed first and enciphered if
 * the type asks for it, then the protocol line, headers, body and extra bytes are appended in wire
 * order.
 */
#include "Classes/Network/Connection/pkg_encode.h"

#include "Classes/Engine/Json/Json.h"
#include "Classes/Network/Connection/Package/package.h"
#include "Classes/Network/Connection/Signature.h"
#include "Classes/Network/Connection/pkg_helper.h"

const XMemoryBuffer& pkg_encode::Encode(package& message) {
    std::string body = json::compact(message.get_json_data());
    // The signature covers the plain body, so it is taken before enciphering, and both headers
    // must be set before the loop below writes them out.
    message.set_header("sign", signBody(message.get_header_uid(), body));
    message.set_header("ext-data", std::to_string(message.get_ext_data_size()));
    if (message.header_number("type") == kEncipheredBody) {
        body = pkg_helper::encrpy_data(body, static_cast<int>(message.header_number("id"))) + '\n';
    }

    buffer_.Reset();
    buffer_.AppendData(message.get_p_game_name() + ' ' + message.get_p_type() + ' ' +
                       message.get_p_version() + '\n');
    for (const auto& [key, value] : message.get_header()) buffer_.AppendData(key + ':' + value + '\n');
    buffer_.AppendData('\n' + body);
    buffer_.AppendData(message.get_ext_data());
    return buffer_;
}
