/*
 * Sets a caption and shifts its followers by the change in its width: from 80 to 110 they move 30
 * right, from 80 to 60 they move 20 left.
 */
#include "Classes/Public/Screen/Captions.h"

#include "Classes/Public/Screen/Layouts.h"

using namespace platform;

float setCaptionAndShift(const Node* root, std::string_view caption, std::string text,
                         std::initializer_list<std::string_view> followers) {
    const Node* node = root->find(caption);
    // Taken now, because the new text replaces the old width.
    const float widthBefore = node ? node->size().width : 0;
    setCaption(root, caption, std::move(text));
    const float gain = node ? node->size().width - widthBefore : 0;
    for (const std::string_view name : followers) {
        if (Node* follower = root->find(name)) follower->setPositionX(follower->position().x + gain);
    }
    return gain;
}
