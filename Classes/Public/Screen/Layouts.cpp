/*
 * Loads layouts fitted to the visible area and fills in their captions. addScreenLayout() builds
 * on loadScreenLayout(), so a file that cannot be loaded gives null from both and leaves the
 * parent unchanged.
 */
#include "Classes/Public/Screen/Layouts.h"

#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"
#include "Platform/Widgets/TextField.h"

using namespace platform;

Ref<Layout> loadScreenLayout(const std::string& file) {
    const auto layout = loadLayout(file);
    if (layout) {
        layout->setSize(visibleSize());
        // Comes after the resize, since the children are placed by the new size.
        layout->layOutChildren();
    }
    return layout;
}

Layout* addScreenLayout(Node* parent, const std::string& file, int z, std::string name) {
    const auto layout = loadScreenLayout(file);
    if (layout && !name.empty()) layout->setName(std::move(name));
    if (layout) parent->addChild(layout, z);
    return layout;
}

void setCaption(const Node* root, std::string_view path, std::string text) {
    // A null node fails every cast below and so ends at the report, as does a node of another
    // type.
    Node* node = root->find(path);
    if (auto* widget = dynamic_cast<Text*>(node)) return widget->setText(std::move(text));
    if (auto* button = dynamic_cast<Button*>(node)) return button->setTitle(std::move(text));
    if (auto* field = dynamic_cast<TextField*>(node)) return field->setText(std::move(text));
    if (auto* label = dynamic_cast<Label*>(node)) return label->setText(std::move(text));
    reportMissingResource("the caption " + std::string(path));
}
