#pragma once

#include <string>

namespace desktop {

std::string machineModel();
std::string systemVersion();
std::string userLanguage();     // such as "en"
std::string hardwareAddress();  // of the first network card; empty without one

// 32 hexadecimal digits, drawn at the first call and kept in the key/value store under this key.
std::string lastingRandomId(const std::string& key);

}  // namespace desktop
