#pragma once

#include <string>

namespace platform {
class Node;
}

// The faces of the table chat. Their ids are consecutive.

inline constexpr int kFirstExpression = 901001;
inline constexpr int kExpressionCount = 24;

constexpr bool isExpression(int id) {
    return id >= kFirstExpression && id < kFirstExpression + kExpressionCount;
}

std::string expressionPicture(int id);

// Plays the expression once over the middle of a seat. An id that is no expression shows nothing.
void playExpressionAt(platform::Node* seat, int id);
