#pragma once

#include <vector>

#include "Platform/Scene/Node.h"

// Bits that say which border a coordinate is measured from; the first that matches wins.
enum BorderType : unsigned {
    kBorderNone = 0,
    kBorderCenter = 1,
    kBorderLeft = 2,
    kBorderRight = 4,
    kBorderTop = 8,
    kBorderBottom = 16,
};

// Fits a design into a frame of another shape, and places things relative to the borders that result.
class CMVisibleRect {
public:
    using Vec2 = platform::Vec2;
    using Size = platform::Size;
    using Rect = platform::Rect;
    using Node = platform::Node;

    static void setupVisibleRect(float width, float height);

    // Keeps the whole node inside the chosen borders.
    static void setPosition(Node* node, Vec2 point, unsigned horizontal, unsigned vertical);
    static Vec2 getPosition(Vec2 point, unsigned horizontal, unsigned vertical);
    static std::vector<Vec2> getPosition(std::vector<Vec2> points, unsigned horizontal, unsigned vertical);

    // For design coordinates: they stay centred, or stick to the chosen borders.
    static Vec2 getPositionAdapted(Vec2 point, unsigned horizontal, unsigned vertical);
    static std::vector<Vec2> getPositionAdapted(std::vector<Vec2> points, unsigned horizontal,
                                                unsigned vertical);
    static void setPositionAdapted(Node* node, Vec2 point, unsigned horizontal, unsigned vertical);
    static Rect getRectAdapted(Rect rect, unsigned horizontal, unsigned vertical);
    static std::vector<Rect> getRectAdapted(std::vector<Rect> rects, unsigned horizontal, unsigned vertical);

    static Size getRealDesignSize() { return realDesignSize_; }
    static Size getDesignSize() { return designSize_; }
    static Vec2 getDesignCenter() { return designSize_.center(); }
    static Size getFrameSize();
    static float getRealDesignScale() { return realDesignScale_; }
    static Vec2 getDesignOffset() { return (realDesignSize_ - designSize_).center(); }
    static Vec2 getCenterOfScene();
    // Where the node's anchor may go with the node on screen. The size holds the far corner, not the extent.
    static Rect getMoveRect(const Node* node);

private:
    static Vec2 fromBorders(Vec2 point, unsigned horizontal, unsigned vertical, Size size, Vec2 anchor);

    static inline Size designSize_;
    static inline Size realDesignSize_;
    static inline float realDesignScale_ = 1;
};
