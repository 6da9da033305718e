/*
 * Reads a phrase from the per-user store and, if it comes back empty, uses the default text and
 * writes it back for later reads.
 */
#include "Classes/TableComponents/Chat/QuickChat.h"

#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Platform/Base/Log.h"

std::string quick_chat::phraseOrDefault(int slot) {
    XmlText* store = XmlText::getInstance();
    std::string phrase = store->getStringFromWriteDir(phraseKey(slot));
    if (!phrase.empty()) return phrase;
    // Slots count from 0 and the default texts from 1: slot 0 takes the one ending in _1.
    phrase = textOf(platform::format("STR_INFORMATION_QUICKCHAT_WORDS_DEFAULT_%d", slot + 1));
    if (!phrase.empty()) store->setValueForKeyFromWriteDir(phraseKey(slot), phrase);
    return phrase;
}
