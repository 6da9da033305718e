/*
 * Merges the text files of a folder into one XML file and returns their keys, which the caller can
 * use to check references. Sources are read in path order, so unchanged texts give the same bytes
 * and Output can skip the write.
 */
#include <tinyxml2.h>

#include "Tools/ResourceBuilder/Output.h"
#include "Tools/ResourceBuilder/Steps.h"

std::set<std::string> buildTexts(const std::filesystem::path& folder, Output& output) {
    std::set<std::string> keys;
    std::string merged = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Texts>\n";
    for (const auto& source : filesUnder(folder)) {
        const auto fail = [&](int line, const std::string& why) {
            throw std::runtime_error(source.string() + ":" + std::to_string(line) + ": " + why);
        };
        tinyxml2::XMLDocument document;
        if (document.LoadFile(source.c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
            fail(document.ErrorLineNum(), document.ErrorStr());
        }
        for (auto* text = document.RootElement()->FirstChildElement(); text;
             text = text->NextSiblingElement()) {
            const char* key = text->Attribute("key");
            // GetText() is also null for an empty element, so a key without text stops the build.
            if (!key || !text->GetText())
                fail(text->GetLineNum(), "expected <Text key=\"KEY\">the text</Text>");
            // The set spans all sources, so a key repeated in another file fails too.
            if (!keys.insert(key).second) fail(text->GetLineNum(), std::string(key) + " is defined twice");
            tinyxml2::XMLPrinter printer;
            text->Accept(&printer);
            merged += printer.CStr();
        }
    }
    output.write("Data/text_en.xml", merged + "</Texts>\n");
    return keys;
}
