/*
 * Parses XML into documents held by name, for two uses. Read-only resources are loaded by name and
 * answered from `texts`, which parse() fills with the text of each child of the root under the
 * value of its first attribute. The store of the current user lives in the same map under
 * storeName_, but is read and changed in its XML tree, where the element name is the key. A store
 * has to be opened with loadXmlFileFromWriteDir() before its entries can be used, and changes
 * reach the disk only in saveFileFromWriteDir().
 */
#include "Classes/Engine/TextSystem/XmlText.h"

#include <tinyxml2.h>

#include "Classes/Engine/CurrentUser.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"

using namespace platform;
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

constexpr const char* kTextFile = "Data/text_en.xml";
// A root element without children. It must have a root, since the store calls do nothing when
// rootOf() gives null.
constexpr const char* kEmptyStore = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PersonRoot/>\n";

// Skips whatever is no Base64 digit, such as line breaks and padding.
std::string fromBase64(const std::string& text) {
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned pending = 0;
    int bits = 0;
    for (const char digit : text) {
        const std::size_t value = kDigits.find(digit);
        if (value == kDigits.npos) continue;
        pending = pending << 6 | value;
        // Bits already emitted stay in `pending`; the cast to char cuts them off.
        if ((bits += 6) >= 8) bytes += static_cast<char>(pending >> (bits -= 8));
    }
    return bytes;
}

// GetText() is null for an element that does not begin with text, and a std::string must not be
// built from null.
const char* textIn(const XMLElement& element) {
    return element.GetText() ? element.GetText() : "";
}

std::pair<const char*, const char*> firstAttribute(const XMLElement& element) {
    const auto* attribute = element.FirstAttribute();
    return attribute ? std::pair(attribute->Name(), attribute->Value()) : std::pair("", "");
}

}  // namespace

XmlText* XmlText::getInstance() {
    static auto* instance = new XmlText;
    return instance;
}

// Input that cannot be parsed gives a document without a root and without texts, so callers test
// rootOf() rather than an error.
XmlText::Document XmlText::parse(const std::string& bytes) {
    Document document{std::make_shared<XMLDocument>()};
    document.xml->Parse(bytes.data(), bytes.size());
    const XMLElement* root = document.xml->RootElement();
    for (auto* entry = root ? root->FirstChildElement() : nullptr; entry;
         entry = entry->NextSiblingElement()) {
        // An element written as <a k="x"/> is skipped, so its key counts as missing, whereas <a
        // k="x"></a> gives an empty text.
        if (entry->FirstAttribute() && entry->ClosingType() != XMLElement::CLOSED) {
            // try_emplace keeps the first text when a key occurs twice.
            document.texts.try_emplace(entry->FirstAttribute()->Value(), textIn(*entry));
        }
    }
    return document;
}

void XmlText::loadXmlTextFile() {
    if (textFile_ == kTextFile) return;
    releaseFile(textFile_);
    // The name is set whether or not the file can be read; from here on GetXMLString() looks keys
    // up instead of returning them.
    textFile_ = kTextFile;
    loadXmlFile(textFile_);
}

void XmlText::loadXmlStrFile(const std::string& name, bool base64) {
    if (documents_.contains(name)) return;
    log("external file path = %s", files::resourcePath(name).c_str());
    const std::string bytes = files::readResource(name).value_or("");
    log("===data === %p", static_cast<const void*>(bytes.data()));
    // A plain file that is absent or empty leaves no entry, so a later call tries to read it
    // again.
    if (base64 || !bytes.empty()) documents_[name] = parse(base64 ? fromBase64(bytes) : bytes);
}

// Drops an open store too, together with its unsaved changes. Clearing textFile_ lets
// loadXmlTextFile() load again.
void XmlText::releaseAllFile() {
    documents_.clear();
    textFile_.clear();
}

void XmlText::ShowXmlToLog(const std::string& name) const {
    const XMLElement* root = rootOf(name);
    if (!root) return;
    log("rootElement = %s Attribute %s = %s", root->Name(), firstAttribute(*root).first,
        firstAttribute(*root).second);
    for (auto* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        const auto [attribute, value] = firstAttribute(*entry);
        log("rootElement = %s Attribute %s = %s Tesx = %s", entry->Name(), attribute, value, textIn(*entry));
    }
}

// The pointer leads into documents_ and holds only until that document is released, which is why
// GetXMLString() returns a copy.
const std::string* XmlText::findText(const std::string& documentName, const std::string& key) const {
    const auto document = documents_.find(documentName);
    if (document == documents_.end()) return nullptr;
    const auto text = document->second.texts.find(key);
    return text == document->second.texts.end() ? nullptr : &text->second;
}

std::string XmlText::GetXMLString(const std::string& key) const {
    return textFile_.empty() ? key : GetXMLString(textFile_, key);
}

std::string XmlText::GetXMLString(const std::string& documentName, const std::string& key) const {
    // An empty name or key gives "" without a report.
    if (documentName.empty() || key.empty()) return {};
    if (const std::string* text = findText(documentName, key)) return *text;
    reportMissingResource(key);
    return {};
}

bool XmlText::hasText(const std::string& key) const {
    return findText(textFile_, key) != nullptr;
}

std::string XmlText::storePath() const {
    return files::writablePath() + storeName_;
}

void XmlText::loadXmlFileFromWriteDir(const std::string& fileName) {
    // Set first, because storePath(), isXMLFileExist() and createXMLFile() all work from it. User
    // 7 and "a.xml" give "7/a.xml".
    storeName_ = format("%d/", currentUser().id) + fileName;
    log("external file path = %s", storePath().c_str());
    if (!isXMLFileExist() && !createXMLFile()) {
        log("create xml %s fail", storePath().c_str());
        return storeName_.clear();
    }
    // A store that is still open keeps its unsaved changes instead of being read again.
    if (documents_.contains(storeName_)) return;
    documents_[storeName_] = parse(files::read(storePath()).value_or(""));
    if (!rootOf(storeName_)) documents_[storeName_] = parse(kEmptyStore);  // a damaged store starts afresh
}

bool XmlText::isXMLFileExist() const {
    return files::fileExists(storePath());
}

bool XmlText::createXMLFile() const {
    return files::write(storePath(), kEmptyStore);
}

// The element belongs to the document and dies with it. It can be changed even though the method
// is const, since a shared_ptr does not pass its constness on.
XMLElement* XmlText::rootOf(const std::string& documentName) const {
    const auto document = documents_.find(documentName);
    return document == documents_.end() ? nullptr : document->second.xml->RootElement();
}

XMLElement* XmlText::storeEntry(const std::string& key) const {
    XMLElement* root = rootOf(storeName_);
    return root && !key.empty() ? root->FirstChildElement(key.c_str()) : nullptr;
}

std::string XmlText::getStringFromWriteDir(const std::string& key) const {
    const XMLElement* entry = storeEntry(key);
    if (!entry) return {};
    // The blank tells an entry without content from an absent key.
    return entry->FirstChild() ? entry->FirstChild()->Value() : " ";
}

// Changes the tree in memory only. The key becomes an element name, so it must be one that XML
// allows: no spaces, and no digit at the start.
void XmlText::setValueForKeyFromWriteDir(const std::string& key, const std::string& value) {
    XMLElement* root = rootOf(storeName_);
    if (!root || key.empty()) return;
    XMLElement* entry = storeEntry(key);
    (entry ? entry : root->InsertNewChildElement(key.c_str()))->SetText(value.c_str());
}

void XmlText::delNodeForKeyWriteDir(const std::string& key) {
    if (XMLElement* entry = storeEntry(key)) entry->Parent()->DeleteChild(entry);
}

void XmlText::saveFileFromWriteDir() {
    const XMLElement* root = rootOf(storeName_);
    if (!root) return;
    tinyxml2::XMLPrinter printer;
    root->GetDocument()->Print(&printer);
    if (!files::write(storePath(), printer.CStr())) log("could not write %s", storePath().c_str());
    // The document goes whether or not the write succeeded, so the store must be opened again
    // before further use.
    releaseFile(storeName_);
}
