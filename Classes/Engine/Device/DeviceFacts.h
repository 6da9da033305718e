#pragma once

#include <string>

// What the Java side knows of the app and the device. The first non-empty answer is kept for the whole run.

const std::string& GetGameVersion();
const std::string& GetDeviceName();  // the model
const std::string& GetDeviceMode();  // the same
const std::string& GetDeviceLanguage();
const std::string& GetDeviceMAC();
const std::string& GetDeviceOSVersion();
const std::string& GetAnonymousId();

// Lasts across runs in the file "udid" of the working directory.
const std::string& GetDeviceUdid();

const std::string& GetDeviceToken();  // always empty
const std::string& GetDeviceType();   // always "Android"
