/*
 * Turns each sound element into a sox command line and has Output run it when that line changes.
 * buildSounds() expands the definitions, and soxCommand() joins one soxInput() per tone, then sets
 * the level and the silence at the end. The command with an empty path serves as the recipe, so a
 * changed attribute or tone makes the sound again.
 */
#include <cstdlib>

#include "Tools/LayoutCompiler/Expansion.h"
#include "Tools/ResourceBuilder/Output.h"
#include "Tools/ResourceBuilder/Steps.h"

using layouts::Markup;

namespace {

// One input of the mix: a tone that swells at once and dies away over its length.
std::string soxInput(const Markup& tone) {
    tone.allowOnly({"at", "length", "wave", "pitch", "volume", "effects"});
    const std::string& length = tone.required("length");
    // The last two fades both fall over the whole length and multiply: halfway through, the gain
    // is 0.5 * 0.5 = 0.25.
    return " -v " + tone.valueOr("volume", "1") + " '|sox -R -n -r 44100 -c 1 -p synth " + length + " " +
           tone.valueOr("wave", "sine") + " " + tone.valueOr("pitch") + " gain -6 " +
           tone.valueOr("effects") + " fade t 0.003 fade t 0 0 " + length + " fade t 0 0 " + length +
           " pad " + tone.valueOr("at", "0") + "'";
}

std::string soxCommand(const Markup& sound, const std::string& path) {
    sound.allowOnly({"file", "level", "rest"});
    // Mixing with -m needs at least two inputs, so a single tone goes without it.
    std::string command = sound.children.size() > 1 ? "sox -R -V1 -m" : "sox -R -V1";
    for (const Markup& tone : sound.children) command += soxInput(tone);
    return command + " \"" + path + "\" gain -n " + sound.valueOr("level", "-10") + " pad 0 " +
           sound.valueOr("rest", "0.02");
}

}  // namespace

void buildSounds(const std::filesystem::path& folder, Output& output) {
    for (const auto& source : filesUnder(folder)) {
        const Markup root = layouts::readMarkup(source);
        layouts::Definitions definitions;
        definitions.collect(root, folder);
        for (const Markup& sound : layouts::expandChildren(root, definitions)) {
            // The job keeps its own copy of the sound, since it runs in finish(), after this loop
            // has ended.
            output.makeIfChanged(sound.required("file"), soxCommand(sound, ""),
                                 [sound](const std::string& path) {
                                     if (std::system(soxCommand(sound, path).c_str()) != 0)
                                         sound.fail("sox could not make this sound");
                                 });
        }
    }
}
