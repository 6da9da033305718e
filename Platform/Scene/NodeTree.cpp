/*
 * Links nodes into the tree, takes them out and looks them up. Each node has two lists sorted by
 * z, parts and children, and adopt() is the one way into either. Calls about children go to the
 * content part if one is set, so that part, not the widget, is the parent of what addChild() adds.
 * Removal runs exit() while the parent link still stands.
 */
#include <algorithm>

#include "Platform/Base/Log.h"
#include "Platform/Scene/Node.h"

namespace platform {
namespace {

void insertByZ(std::vector<Ref<Node>>& siblings, Node* node) {
    // Finds the place behind all siblings of equal z: among 0, 0, 1 a new 0 goes third.
    const auto above = std::upper_bound(siblings.begin(), siblings.end(), node->z(),
                                        [](int z, const Ref<Node>& sibling) { return z < sibling->z(); });
    siblings.insert(above, node);
}

bool canBeAdopted(const Node* node) {
    // The null test must come first, as the second one reads the node.
    return expect(node, "no node to add") && expect(!node->parent(), "the node already has a parent");
}

}  // namespace

std::vector<Ref<Node>>& Node::siblings() const {
    // Needs a parent; callers check that first.
    return isPart_ ? parent_->parts_ : parent_->children_;
}

std::vector<Ref<Node>> Node::partsAndChildren() const {
    std::vector<Ref<Node>> nodes = parts_;
    nodes.insert(nodes.end(), children_.begin(), children_.end());
    return nodes;
}

void Node::setZ(int z) {
    if (z == z_) return;
    z_ = z;
    if (!parent_) return;
    // The node goes behind those that already have its new z, so changing z from 0 to 1 and back
    // makes it the last of z 0.
    std::erase(siblings(), this);
    insertByZ(siblings(), this);
}

void Node::adopt(std::vector<Ref<Node>>& siblings, Node* node) {
    node->parent_ = this;
    // Set before the node enters, because enter handlers may remove it and siblings() then relies
    // on both fields.
    node->isPart_ = &siblings == &parts_;
    insertByZ(siblings, node);
    if (running_) node->enter();
}

void Node::addChild(Node* child) {
    if (canBeAdopted(child)) content().adopt(content().children_, child);
}

void Node::addChild(Node* child, int z) {
    // Checked before anything is written, so a rejected child keeps its z. A child without a
    // parent is in no list yet, so z_ can be set directly.
    if (!canBeAdopted(child)) return;
    child->z_ = z;
    addChild(child);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!canBeAdopted(child)) return;
    child->tag_ = tag;
    addChild(child, z);
}

void Node::addChild(Node* child, int z, std::string name) {
    if (!canBeAdopted(child)) return;
    child->name_ = std::move(name);
    addChild(child, z);
}

void Node::addPart(Node* part, int z) {
    if (!canBeAdopted(part)) return;
    part->z_ = z;
    adopt(parts_, part);
}

void Node::removePart(Node* part) {
    if (part && part->parent_ == this) part->removeFromParent();
}

void Node::removeChild(Node* child) {
    // Compares with the content part, as adopt() made that the parent. Deeper descendants are
    // ignored.
    if (child && child->parent_ == &content()) child->removeFromParent();
}

void Node::removeAllChildren() {
    // Goes over a copy, since each removal shortens the list.
    for (Node* child : std::vector(children())) removeChild(child);
}

void Node::removeFromParent() {
    if (!parent_) return;
    detachFromParent();
    stopSubtree();
}

void Node::detachFromParent() {
    if (running_ && parent_) exit();
    if (!parent_) return;  // also when an exit handler has removed the node
    std::erase(siblings(), this);
    parent_ = nullptr;
}

Node* Node::firstWithTag(int tag) const {
    for (Node* child : children()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::firstWithName(std::string_view name) const {
    for (Node* child : children()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Node* Node::firstDescendant(std::string_view name) const {
    if (Node* child = firstWithName(name)) return child;
    for (Node* child : children()) {
        if (Node* found = child->firstDescendant(name)) return found;
    }
    return nullptr;
}

Node* Node::followPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    Node* step = firstDescendant(path.substr(0, slash));
    // For "a/b" this finds the first "a" and then seeks "b" below it. Another "a" is not tried if
    // that fails.
    return step && slash != path.npos ? step->followPath(path.substr(slash + 1)) : step;
}

}  // namespace platform
