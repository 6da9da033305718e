/*
 * Looks up localized texts and fills their placeholders without handing the whole pattern to
 * printf. formatChecked scans for each "%", and render formats the argument only if its type suits
 * the placeholder's kind.
 */
#include "Classes/Engine/TextSystem/Texts.h"

#include <optional>

#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace {

// Screens are built before the splash would load the texts.
const XmlText& loadedTexts() {
    XmlText::getInstance()->loadXmlTextFile();
    return *XmlText::getInstance();
}

// `shape` is what stands between the "%" and the length or kind: flags, width and precision.
std::optional<std::string> render(const std::string& shape, char kind, const FormatArgument& argument) {
    const auto* integer = std::get_if<std::int64_t>(&argument.value);
    const auto* real = std::get_if<double>(&argument.value);
    const auto* text = std::get_if<std::string>(&argument.value);
    if (integer && (kind == 'd' || kind == 'i' || kind == 'u')) {
        if (shape == "'") return localTools::itoStr(*integer);
        // The argument is always 64 bits wide, so the length written in the pattern is dropped and
        // "ll" put in its place.
        return format(("%" + shape + "lld").c_str(), static_cast<long long>(*integer));
    }
    if (real && kind == 'f') return format(("%" + shape + "f").c_str(), *real);
    if (text && kind == 's') return *text;
    return std::nullopt;
}

}  // namespace

std::string textOf(const std::string& key) {
    return loadedTexts().GetXMLString(key);
}

bool hasText(const std::string& key) {
    return loadedTexts().hasText(key);
}

std::string formatChecked(const std::string& pattern, std::initializer_list<FormatArgument> arguments) {
    std::string result;
    auto next = arguments.begin();
    std::size_t done = 0;
    for (std::size_t start; (start = pattern.find('%', done)) != pattern.npos;) {
        // In "Pay %ld%%" with 5, start is 4, shapeEnd 5 and kind 6, which gives "Pay 5"; the scan
        // resumes at 7 and adds "%".
        const std::size_t shapeEnd = pattern.find_first_not_of("'+-.0123456789", start + 1);
        const std::size_t kind = pattern.find_first_not_of('l', shapeEnd);
        // A "%" with no kind after it ends the scan; the last substr keeps it as written.
        if (kind == pattern.npos) break;

        std::optional<std::string> rendered;
        if (pattern[kind] == '%') {
            rendered = "%";
        } else if (next != arguments.end()) {
            // The argument is used up even if it does not fit, so later placeholders keep theirs.
            rendered = render(pattern.substr(start + 1, shapeEnd - start - 1), pattern[kind], *next++);
        }
        if (!rendered) reportMissingResource("an argument that fits the format \"" + pattern + "\"");
        result +=
            pattern.substr(done, start - done) + rendered.value_or(pattern.substr(start, kind + 1 - start));
        done = kind + 1;
    }
    return result + pattern.substr(done);
}
