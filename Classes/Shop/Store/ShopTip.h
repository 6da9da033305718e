#pragma once

#include <functional>
#include <string>

#include "Platform/Scene/Node.h"

// A box with an icon and a text over a shade: the shop's confirmation, or the result of a purchase or an
// exchange. It starts hidden.
class ShopTip : public platform::Node {
public:
    // The result panel, which its OK button closes. Null when the layout is missing.
    static platform::Ref<ShopTip> createResult();
    bool init(const std::string& layoutFile, const std::string& boxName);

    Node* box() const { return box_; }
    void setIcon(const std::string& picture);  // none when it does not exist
    void setDescription(const std::string& text);

    void showTip();
    void hideTip(std::function<void()> closed = {});

private:
    Node* shade_ = nullptr;
    Node* box_ = nullptr;
};
