#pragma once

#include <functional>
#include <string>

#include "Platform/Layout/Blueprint.h"
#include "Platform/Scene/Node.h"

namespace platform::layout {

// Turns a text key into a caption; may be empty.
std::function<std::string(const std::string& key)>& textSource();

// A node of the element's kind with its attributes, but without its children.
Ref<Node> makeNode(const Blueprint& blueprint);

// Applies the attributes that all elements share.
void configureNode(Node& node, const Blueprint& blueprint);

// Makes the node a child, or a row of a list, or a page of a page view.
void attach(Node& parent, Node& child);

// Changes what a sprite or an image shows.
void showPicture(Node& node, const std::string& picture);

}  // namespace platform::layout
