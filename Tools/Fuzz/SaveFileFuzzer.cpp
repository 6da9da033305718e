// Reads any bytes as the save file. What was read must survive being saved and read again.

#include "Classes/Engine/ConfigSystem/DBSystem.h"
#include "Platform/Storage/Files.h"
#include "Tools/Fuzz/Fuzzer.h"

using namespace platform;

std::vector<std::string> costlyInputs() {
    return {};
}

std::string sampleInput() {
    saveData().account = "player@example.com";
    saveData().WriteData();
    return files::read(engine::saveFilePath()).value();
}

void tryInput(std::string_view bytes) {
    require(files::write(engine::saveFilePath(), bytes));
    engine::SaveDataManage first;
    first.ReadData();
    first.WriteData();

    engine::SaveDataManage second;
    second.ReadData();
    require(second.agreement == first.agreement);
    // An account that does not fit is dropped.
    require(second.account == first.account || second.account.empty());
}
