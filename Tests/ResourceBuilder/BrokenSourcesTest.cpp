/*
 * Runs the resource builder on small broken sources and checks that it fails and names the file
 * and line at fault.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "Platform/Storage/Files.h"

using namespace platform;

TEST(ResourceBuilder, ABrokenSourceFailsWithFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"Art/A.xml", "<Art>\n<Picture name='a.png' size='8'></Art>"},
        {"Art/A.xml",
         "<Art><Picture name='a.png' size='8'>\n<Icon name='no-such-icon' at='4' size='8'/></Picture></Art>"},
        {"Art/A.xml", "<Art><Picture name='a.png' size='8'/>\n<Picture name='a.png' size='8'/></Art>"},
        {"Texts/T.xml", "<Texts><Text key='A'>a</Text>\n<Text key='A'>b</Text></Texts>"},
        {"Layouts/L.xml", "<Layout>\n<Sprite picture='unknown.png'/></Layout>"},
        {"Sounds/S.xml", "<Sounds>\n<Sound file='s.ogg'><Tone length='1' wave='none'/></Sound></Sounds>"},
    };
    const std::string builder = files::resourcePath("../bin/resource-builder");
    for (const auto& [file, source] : cases) {
        files::removeFolder("in");
        for (const char* folder : {"in/Art", "in/Texts", "in/Layouts", "in/Sounds"})
            files::createFolder(folder);
        files::write("in/Art/Shared.xml", "<Art/>");
        files::write("in/" + file, source);
        // Leak checking is switched off because a leak report would make the builder fail by
        // itself, whatever it thought of the source.
        EXPECT_NE(std::system(("ASAN_OPTIONS=detect_leaks=0 '" + builder + "' in out 2>errors").c_str()), 0);
        EXPECT_THAT(*files::read("errors"), testing::HasSubstr(file + ":2:"));
    }
}
