/*
 * Widens the design size along one axis until it has the frame's shape, then places things in that
 * larger area in two ways. fromBorders measures a point from a chosen border and allows for a
 * node's size and anchor; getPositionAdapted shifts a point of the original design by multiples of
 * the design offset. That offset comes from the sizes setupVisibleRect stores, so it has to run
 * first.
 */
#include "Classes/Public/Layers/CMVisibleRect.h"

#include <algorithm>

#include "Platform/Scene/Stage.h"

using namespace platform;

void CMVisibleRect::setupVisibleRect(float width, float height) {
    const Size frame = getFrameSize();
    designSize_ = {width, height};
    // The smaller ratio decides, so the whole design fits: 1000x500 in a frame of 2400x1000 gives
    // min(2.4, 2) = 2, a scale of 0.5 and a real design size of 1200x500.
    realDesignScale_ = 1 / std::min(frame.width / width, frame.height / height);
    realDesignSize_ = frame * realDesignScale_;
    // The real design size has the frame's shape, so either fit fills the frame without a border.
    Stage::get().setDesignSize(realDesignSize_, DesignFit::FixedHeight);
}

Vec2 CMVisibleRect::fromBorders(Vec2 point, unsigned horizontal, unsigned vertical, Size size, Vec2 anchor) {
    const Size visible = visibleSize();
    // The centre case leaves size and anchor out of account; with no bit set the coordinate passes
    // unchanged.
    if (horizontal & kBorderCenter) {
        point.x += getDesignOffset().x;
    } else if (horizontal & kBorderLeft) {
        point.x += size.width * anchor.x;
    } else if (horizontal & kBorderRight) {
        // With 1200 visible, a node 100 wide, anchored at 0.5, with point.x = 10 lands at 1200 -
        // 10 - 50 = 1140, its right edge 10 from the border.
        point.x = visible.width - point.x - size.width * (1 - anchor.x);
    }
    if (vertical & kBorderCenter) {
        point.y += getDesignOffset().y;
    } else if (vertical & kBorderBottom) {
        point.y += size.height * anchor.y;
    } else if (vertical & kBorderTop) {
        point.y = visible.height - point.y - size.height * (1 - anchor.y);
    }
    return point;
}

void CMVisibleRect::setPosition(Node* node, Vec2 point, unsigned horizontal, unsigned vertical) {
    node->setPosition(fromBorders(point, horizontal, vertical, node->size(), node->anchor()));
}

Vec2 CMVisibleRect::getPosition(Vec2 point, unsigned horizontal, unsigned vertical) {
    return fromBorders(point, horizontal, vertical, {}, {});
}

std::vector<Vec2> CMVisibleRect::getPosition(std::vector<Vec2> points, unsigned horizontal,
                                             unsigned vertical) {
    for (Vec2& point : points) point = getPosition(point, horizontal, vertical);
    return points;
}

Vec2 CMVisibleRect::getPositionAdapted(Vec2 point, unsigned horizontal, unsigned vertical) {
    const Vec2 offset = getDesignOffset();
    // With a design 1000 wide shown 1200 wide the offset is 100, so x = 990 stuck to the right
    // moves two offsets to 1190, still 10 from the border. Unlike in fromBorders, no bit means
    // centred, and left or right beats the centre bit.
    const float stepsX = horizontal & kBorderLeft ? 0 : horizontal & kBorderRight ? 2 : 1;
    const float stepsY = vertical & kBorderTop ? 2 : vertical & kBorderBottom ? 0 : 1;
    return point + Vec2{offset.x * stepsX, offset.y * stepsY};
}

std::vector<Vec2> CMVisibleRect::getPositionAdapted(std::vector<Vec2> points, unsigned horizontal,
                                                    unsigned vertical) {
    for (Vec2& point : points) point = getPositionAdapted(point, horizontal, vertical);
    return points;
}

void CMVisibleRect::setPositionAdapted(Node* node, Vec2 point, unsigned horizontal, unsigned vertical) {
    node->setPosition(getPositionAdapted(point, horizontal, vertical));
}

Rect CMVisibleRect::getRectAdapted(Rect rect, unsigned horizontal, unsigned vertical) {
    return {getPositionAdapted(rect.origin, horizontal, vertical), rect.size};
}

std::vector<Rect> CMVisibleRect::getRectAdapted(std::vector<Rect> rects, unsigned horizontal,
                                                unsigned vertical) {
    for (Rect& rect : rects) rect = getRectAdapted(rect, horizontal, vertical);
    return rects;
}

Size CMVisibleRect::getFrameSize() {
    return Stage::get().frameSize();
}

Vec2 CMVisibleRect::getCenterOfScene() {
    return visibleSize().center();
}

Rect CMVisibleRect::getMoveRect(const Node* node) {
    // A 100x100 node anchored in its middle on a 1200x500 screen gives the corners (50, 50) and
    // (1150, 450).
    const Vec2 far = fromBorders({}, kBorderRight, kBorderTop, node->size(), node->anchor());
    return {fromBorders({}, kBorderLeft, kBorderBottom, node->size(), node->anchor()), {far.x, far.y}};
}
