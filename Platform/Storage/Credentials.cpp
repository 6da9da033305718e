/*
 * Keeps the password in memory and, while the keyring is in use, also there under the path of the
 * data folder. The first load without a value in memory asks the keyring, and its answer is
 * remembered. A missing library or a failed keyring call turns usesKeyring off, and with it off
 * both storing and loading work from memory alone.
 */
#include "Platform/Storage/Credentials.h"

#include <libsecret/secret.h>

#include <optional>

#include "Platform/Base/Log.h"
#include "Platform/Base/SharedLibrary.h"
#include "Platform/Storage/Files.h"

namespace platform::credentials {
namespace {

// Each data folder has a password of its own, as it has an account of its own.
constexpr const char* kFolderAttribute = "folder";
// The folder is the one attribute that tells entries apart, so storing, looking up and clearing
// must pass the same path to meet the same entry.
const SecretSchema kSchema{
    "poker.AutomaticLogin", SECRET_SCHEMA_NONE, {{kFolderAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

bool usesKeyring = false;

// The keyring's functions, loaded when it is first used, so that a start does not wait for them and for
// what they need.
struct Keyring {
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_clear_sync) clear = nullptr;
    decltype(&secret_password_free) free = nullptr;
    decltype(&g_error_free) freeError = nullptr;
};

// Null when there is none to use.
const Keyring* keyring() {
    // Tried once per process: a failure is remembered as null, and its message is logged once.
    static const Keyring* const loaded = []() -> const Keyring* {
        static auto& library = *new SharedLibrary("libsecret-1.so.0");
        static const Keyring functions{
            library.function<decltype(secret_password_store_sync)>("secret_password_store_sync"),
            library.function<decltype(secret_password_lookup_sync)>("secret_password_lookup_sync"),
            library.function<decltype(secret_password_clear_sync)>("secret_password_clear_sync"),
            library.function<decltype(secret_password_free)>("secret_password_free"),
            library.function<decltype(g_error_free)>("g_error_free")};
        // One absent function counts as no keyring at all, so callers need not test the pointers
        // singly.
        if (functions.store && functions.lookup && functions.clear && functions.free && functions.freeError)
            return &functions;
        log("no keyring, so the password is kept for this run only");
        return nullptr;
    }();
    if (!loaded) usesKeyring = false;
    return loaded;
}

// No value means that nothing has been stored or read yet; an empty string means that there is
// known to be no password, which spares another lookup.
std::optional<std::string>& passwordOfThisRun() {
    static auto& password = *new std::optional<std::string>;
    return password;
}

// Takes over the error and frees it, after the message that belongs to it has been logged. A null
// error is a success and changes nothing.
void giveUpKeyringOn(GError* error) {
    if (!error) return;
    log("no keyring, so the password is kept for this run only: %s", error->message);
    keyring()->freeError(error);
    usesKeyring = false;
}

}  // namespace

void useSystemKeyring() {
    usesKeyring = true;
}

void storePassword(const std::string& password) {
    // An optional without a value equals no string, so even an empty password gets past this line
    // the first time and clears an entry left by an earlier run.
    if (passwordOfThisRun() == password) return;
    passwordOfThisRun() = password;
    if (!usesKeyring || !keyring()) return;

    const char* folder = files::writablePath().c_str();
    GError* error = nullptr;
    if (password.empty()) {
        keyring()->clear(&kSchema, nullptr, &error, kFolderAttribute, folder, nullptr);
    } else {
        keyring()->store(&kSchema, SECRET_COLLECTION_DEFAULT, "Poker: automatic login", password.c_str(),
                         nullptr, &error, kFolderAttribute, folder, nullptr);
    }
    giveUpKeyringOn(error);
}

std::string loadPassword() {
    if (!passwordOfThisRun() && usesKeyring && keyring()) {
        GError* error = nullptr;
        gchar* stored = keyring()->lookup(&kSchema, nullptr, &error, kFolderAttribute,
                                          files::writablePath().c_str(), nullptr);
        // Null without an error means that no entry was found. After an error nothing is
        // remembered here.
        if (!error) passwordOfThisRun() = stored ? stored : "";
        keyring()->free(stored);
        giveUpKeyringOn(error);
    }
    return passwordOfThisRun().value_or("");
}

}  // namespace platform::credentials
