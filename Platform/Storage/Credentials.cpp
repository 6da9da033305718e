#include "Platform/Storage/Credentials.h"

#include <libsecret/secret.h>

#include <optional>

#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"

namespace platform::credentials {
namespace {

// Each data folder has a password of its own, as it has an account of its own.
constexpr const char* kFolderAttribute = "folder";
const SecretSchema kSchema{
    "poker.AutomaticLogin", SECRET_SCHEMA_NONE, {{kFolderAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

bool usesKeyring = false;

std::optional<std::string>& passwordOfThisRun() {
    static auto& password = *new std::optional<std::string>;
    return password;
}

void giveUpKeyringOn(GError* error) {
    if (!error) return;
    log("no keyring, so the password is kept for this run only: %s", error->message);
    g_error_free(error);
    usesKeyring = false;
}

}  // namespace

void useSystemKeyring() {
    usesKeyring = true;
}

void storePassword(const std::string& password) {
    if (passwordOfThisRun() == password) return;
    passwordOfThisRun() = password;
    if (!usesKeyring) return;

    const char* folder = files::writablePath().c_str();
    GError* error = nullptr;
    if (password.empty()) {
        secret_password_clear_sync(&kSchema, nullptr, &error, kFolderAttribute, folder, nullptr);
    } else {
        secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, "Poker: automatic login",
                                   password.c_str(), nullptr, &error, kFolderAttribute, folder, nullptr);
    }
    giveUpKeyringOn(error);
}

std::string loadPassword() {
    if (!passwordOfThisRun() && usesKeyring) {
        GError* error = nullptr;
        gchar* stored = secret_password_lookup_sync(&kSchema, nullptr, &error, kFolderAttribute,
                                                    files::writablePath().c_str(), nullptr);
        if (!error) passwordOfThisRun() = stored ? stored : "";
        secret_password_free(stored);
        giveUpKeyringOn(error);
    }
    return passwordOfThisRun().value_or("");
}

}  // namespace platform::credentials
