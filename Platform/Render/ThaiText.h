#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::thai {

// Thai writes the vowel signs and tone marks of a syllable on its consonant, which a face places only when
// it shapes them together, and leaves no blank between words.

bool isThai(char32_t character);

// Gives each cluster of Thai letters, a consonant with the signs on it, in `keys`, which hold the letters: a
// key from kFirstShaped on for its first letter, which stands for the first kMostShaped of them, and kJoined
// for the others of those. A letter alone keeps its own key, and so does a letter past the first
// kMostShaped.
inline constexpr std::size_t kMostShaped = 4;  // a consonant, a vowel above or below it, a tone mark, SARA AM
void findClusters(std::u32string_view letters, std::u32string& keys);
// The letters that a key from kFirstShaped on stands for.
std::u32string lettersOf(char32_t key);

// Where a line may break inside the runs of Thai of the letters, as indexes of the letters that begin words.
std::vector<std::size_t> wordStarts(std::u32string_view letters);

}  // namespace platform::thai
