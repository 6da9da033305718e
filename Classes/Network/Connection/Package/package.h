#pragma once

#include <json/value.h>

#include <map>
#include <string>
#include <string_view>

// One message between client and server: a protocol line, headers, a JSON body and raw "ext" bytes.
// Each one that is constructed takes the next package id; a copy takes none.
class package {
public:
    using Headers = std::map<std::string, std::string>;

    package();
    // A copy without the headers "sign" and "state".
    explicit package(const package* source);

    static package build(std::string type, std::string name, Json::Value body, std::string_view ext = {});
    static package build_req(std::string name, Json::Value body, std::string_view ext = {});
    static package build_notify(std::string name, Json::Value body, std::string_view ext = {});

    const std::string& get_p_game_name() const { return p_game_name; }
    const std::string& get_p_type() const { return p_type; }
    const std::string& get_p_version() const { return p_version; }
    bool is_request() const { return p_type == "REQ"; }
    bool is_response() const { return p_type == "RESP"; }
    bool is_notify() const { return p_type == "NOTIFY"; }
    bool is_push() const { return p_type == "PUSH"; }

    const Headers& get_header() const { return header; }
    void set_header(const std::string& key, std::string value) { header[key] = std::move(value); }
    std::string find_value_in_header(const std::string& key) const;
    std::int64_t header_number(const std::string& key) const;  // 0 when it is absent or no number
    static std::int64_t number_of(const std::string& value);   // of a header, as header_number reads it
    std::string get_header_name() const { return find_value_in_header("name"); }
    std::string get_header_id() const { return required_header("id"); }
    std::string get_header_uid() const { return required_header("uid"); }
    std::string get_header_type() const { return required_header("type"); }
    std::string get_header_state() const { return required_header("state"); }

    const Json::Value& get_json_data() const { return json_data; }
    const std::string& get_ext_data() const { return ext_data; }
    int get_ext_data_size() const { return static_cast<int>(ext_data.size()); }
    std::string get_ext_data_size_str() const;

    // Logs the package with its secrets masked.
    void debug_info(const char* tag) const;

private:
    friend class pkg_decode;

    std::string required_header(const std::string& key) const;

    static unsigned ms_pkg_id;

    std::string p_game_name = "VK5";
    std::string p_type;
    std::string p_version = "1.0";
    Headers header;
    Json::Value json_data;
    std::string ext_data;
    std::size_t received_text_length = 0;  // of the body's text as it arrived; 0 for a package built here
};

// The values of the header "type".
enum BodyType { kPlainBody = 0, kEncipheredBody = 1 };
