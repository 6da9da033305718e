#pragma once

#include <string>

namespace engine {

// What the client remembers about the account between runs.
struct SaveData {
    static constexpr int kCurrentVersion = 1001;

    int version = kCurrentVersion;
    int autoLogin = 0;  // 1: log in at the start with the saved account
    int agreement = 0;  // 1: the terms are accepted
    float latitude = 0;
    float longitude = 0;
    std::string account;
    std::string password;  // kept in the credential storage, never in the file
};

// The record and its file "savedata.bin".
class SaveDataManage : public SaveData {
public:
    // A file that is missing, short or damaged leaves the defaults.
    void ReadData();
    void WriteData();
    void ClearData() { static_cast<SaveData&>(*this) = {}; }
    static std::string GetDesPwdByVersion(int version, bool second);
};

class DBSystem {
public:
    static DBSystem* getInstance();

    void LoadData() { record_.ReadData(); }
    void SaveData() { record_.WriteData(); }
    SaveDataManage* GetSaveDataManage() { return &record_; }

private:
    SaveDataManage record_;
};

std::string saveFilePath();

}  // namespace engine

inline engine::SaveDataManage& saveData() {
    return *engine::DBSystem::getInstance()->GetSaveDataManage();
}
