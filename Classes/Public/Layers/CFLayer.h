#pragma once

#include "Classes/Public/Layers/KeypadDispatchCenter.h"
#include "Platform/Scene/Scene.h"

// A full-screen layer with background, content and UI sub-layers, a back-key function and a busy spinner.
class CFLayer : public platform::Layer, public KeypadDelegate {
public:
    bool init();

    bool onBackKeyDown() override;
    void setBackFunc(std::function<bool()> callback) { backFunction_ = std::move(callback); }

    void Close() { removeFromParent(); }

    void addToBgLayer(Node* node, int z, int tag) { backgroundLayer_->addChild(node, z, tag); }
    void addToContentLayer(Node* node, int z, int tag) { contentLayer_->addChild(node, z, tag); }
    void addToUILayer(Node* node, int z, int tag) { uiLayer_->addChild(node, z, tag); }
    static bool isNodeVisiable(const Node* node) { return node && node->isVisibleInTree(); }

    // The spinner, over a transparent mask that takes every touch.
    void addLoadingRound();
    void removeLoadingRound();

protected:
    void onEnter() override;
    void onExit() override;

private:
    platform::Ref<Node> addSubLayer(int z);

    platform::Ref<Node> backgroundLayer_;
    platform::Ref<Node> contentLayer_;
    platform::Ref<Node> uiLayer_;
    std::function<bool()> backFunction_;
};
