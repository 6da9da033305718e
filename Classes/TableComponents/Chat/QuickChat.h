#pragma once

#include <string>

// The user's quick phrases and the titles of the quick voices, in the per-user store of XmlText. The profile
// screen writes them and the chat panel reads them.
namespace quick_chat {

inline constexpr const char* kStore = "quickchat.xml";
inline constexpr int kSlotCount = 10;
inline constexpr const char* kBlank = " ";  // how the store gives back a key that has no text

inline std::string phraseKey(int slot) {
    return "QuickChat_" + std::to_string(slot);
}

inline std::string voiceKey(int slot) {
    return "QuickVoice_" + std::to_string(slot);
}

// The slot's phrase in the open store. A slot that was never written first gets its default.
std::string phraseOrDefault(int slot);

}  // namespace quick_chat
