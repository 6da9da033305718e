/*
 * Gathers facts about a Linux machine from /sys, uname() and the environment. A fact that cannot
 * be read becomes an empty text or a general fallback instead of an error. The random id differs
 * in that it is stored when first drawn, so that later calls return the same one.
 */
#include "Desktop/Host/MachineFacts.h"

#include <net/if.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

#include "Platform/Base/Log.h"
#include "Platform/Storage/Preferences.h"

using namespace platform;

namespace desktop {
namespace {

// Empty when the file is missing or cannot be read.
std::string firstLine(const std::string& path) {
    std::string line;
    std::ifstream file(path);
    std::getline(file, line);
    return line;
}

utsname kernel() {
    utsname names{};
    uname(&names);
    return names;
}

}  // namespace

std::string machineModel() {
    const std::string product = firstLine("/sys/class/dmi/id/product_name");
    return product.empty() ? format("%s computer", kernel().machine) : product;
}

std::string systemVersion() {
    const utsname names = kernel();
    return format("%s %s", names.sysname, names.release);
}

std::string userLanguage() {
    // The first variable that is set and not empty decides, in the order of precedence that POSIX
    // gives them. "de_DE.UTF-8" is cut at the underscore to "de", and "C.UTF-8" becomes "C" and
    // then "en".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string locale = value;
        const std::string language = locale.substr(0, locale.find_first_of("_.@"));
        return language == "C" || language == "POSIX" ? "en" : language;
    }
    return "en";
}

std::string hardwareAddress() {
    const std::unique_ptr<struct if_nameindex, decltype(&if_freenameindex)> cards(if_nameindex(),
                                                                                  if_freenameindex);
    // The array ends with an entry whose name is null.
    for (const auto* card = cards.get(); card && card->if_name; ++card) {
        const std::string address = firstLine(format("/sys/class/net/%s/address", card->if_name));
        // The loopback interface has an address of zeros, so it is passed over, as is a card whose
        // address file is empty or missing.
        if (address.find_first_not_of("0:") != std::string::npos) return address;
    }
    return {};
}

std::string lastingRandomId(const std::string& key) {
    std::string id = preferences::getString(key);
    if (id.empty()) {
        // The id is all that a guest logs in with, so it must not follow from the game's settable seed.
        std::random_device entropy;
        id = format("%08x%08x%08x%08x", entropy(), entropy(), entropy(), entropy());
        preferences::setString(key, id);
    }
    return id;
}

}  // namespace desktop
