/*
 * Checks whether a JSON resource file holds an object with an "entities" member.
 */
#include "Classes/Engine/TextSystem/JsonTextSystem.h"

#include <rapidjson/document.h>

#include "Platform/Storage/Files.h"

using namespace platform;

namespace engine {

JsonTextSystem* JsonTextSystem::getInstance() {
    static JsonTextSystem instance;
    return &instance;
}

bool JsonTextSystem::loadJsonFile(const std::string& path) {
    constexpr std::size_t kParseStackBytes = 1024;
    rapidjson::Document document(nullptr, kParseStackBytes);
    document.Parse(files::read(files::resourcePath(path)).value_or("").c_str());
    // RapidJSON's HasMember requires an object, so IsObject has to be tested first.
    return !document.HasParseError() && document.IsObject() && document.HasMember("entities");
}

}  // namespace engine
