/*
 * Factories for the items RichTextUI lays out: tag, colour and opacity go through the constructor
 * and have no setter afterwards, while the public fields of each kind are filled in here.
 */
#include "Classes/Public/RichText/RichItem.h"

using namespace platform;

Ref<RichItemText> RichItemText::create(int tag, Color color, int opacity, std::string text,
                                       std::string fontName, float fontSize) {
    const auto item = make<RichItemText>(tag, color, opacity);
    item->text = std::move(text);
    item->fontName = std::move(fontName);
    item->fontSize = fontSize;
    return item;
}

Ref<RichItemImage> RichItemImage::create(int tag, Color color, int opacity, std::string filePath) {
    const auto item = make<RichItemImage>(tag, color, opacity);
    item->filePath = std::move(filePath);
    return item;
}

Ref<RichItemCustom> RichItemCustom::create(int tag, Color color, int opacity, Node* node) {
    const auto item = make<RichItemCustom>(tag, color, opacity);
    // The item shares ownership of the node from here on.
    item->node = node;
    return item;
}
