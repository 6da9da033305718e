#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "Platform/Java/JavaSide.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// The localized texts by key, and a small key/value store for each user. Screens use textOf() and
// formatText() of Texts.h for the texts.
class XmlText {
public:
    static XmlText* getInstance();

    void setXmlLoaclLangue(platform::java::Language language) { language_ = language; }

    // ---- Read-only resources

    void loadXmlTextFile();
    void loadXmlFile(const std::string& name) { loadXmlStrFile(name, false); }
    void loadXmlStrFile(const std::string& name, bool base64);
    void releaseFile(const std::string& name) { documents_.erase(name); }
    void releaseAllFile();
    void ShowXmlToLog(const std::string& name) const;

    // The key itself until loadXmlTextFile() has been called. A key that is not there gives "" and is
    // reported.
    std::string GetXMLString(const std::string& key) const;
    std::string GetXMLString(const std::string& documentName, const std::string& key) const;
    bool hasText(const std::string& key) const;

    // ---- The store "<user id>/<file name>" in the writable path. The user's folder must exist.
    // Open it, read and change it, and save it; saving closes it.

    void loadXmlFileFromWriteDir(const std::string& fileName);
    bool isXMLFileExist() const;
    bool createXMLFile() const;
    // "" for a key that is absent, and " " for one that was stored empty.
    std::string getStringFromWriteDir(const std::string& key) const;
    void setValueForKeyFromWriteDir(const std::string& key, const std::string& value);
    void delNodeForKeyWriteDir(const std::string& key);
    void saveFileFromWriteDir();

private:
    struct Document {
        std::shared_ptr<tinyxml2::XMLDocument> xml;
        std::unordered_map<std::string, std::string> texts;
    };

    static Document parse(const std::string& bytes);
    const std::string* findText(const std::string& documentName, const std::string& key) const;
    std::string storePath() const;
    tinyxml2::XMLElement* rootOf(const std::string& documentName) const;
    tinyxml2::XMLElement* storeEntry(const std::string& key) const;

    std::map<std::string, Document> documents_;
    std::string textFile_;
    std::string storeName_;
    platform::java::Language language_{};
};
