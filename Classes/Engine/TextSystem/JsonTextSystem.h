#pragma once

#include <string>

namespace engine {

// The beginning of a service for text tables in JSON files. It checks a file and keeps nothing; the texts of
// the game come from XmlText.
class JsonTextSystem {
public:
    static JsonTextSystem* getInstance();

    // True for a JSON object with the member "entities".
    bool loadJsonFile(const std::string& path);

    void removeJsonFile(const std::string& /*path*/) {}
    void ShowJsonFile(short /*id*/) {}
    std::string getStringByID(const std::string& /*key*/) { return {}; }
};

}  // namespace engine
