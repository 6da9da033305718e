#pragma once

#include "Platform/Render/Renderer.h"

namespace platform {

// Shows its children only where its stencil, which is placed like a child, is not wholly transparent.
class ClipNode : public Node {
public:
    explicit ClipNode(Node* stencil) : stencil_(stencil) {}

    Node* stencil() const { return stencil_; }

protected:
    void drawTree(Renderer& renderer, const DrawState& state) override {
        if (!stencil_) return Node::drawTree(renderer, state);
        renderer.clipToShape(*stencil_, state, [&] { Node::drawTree(renderer, state); });
    }

private:
    Ref<Node> stencil_;
};

}  // namespace platform
