#pragma once

#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Geometry.h"
#include "Platform/Base/Ref.h"
#include "Platform/Scene/LayoutRule.h"
#include "Platform/Scene/Touch.h"

namespace platform {

class Action;
class Renderer;

inline constexpr int kNoTag = std::numeric_limits<int>::min();

// What a node inherits when it is drawn.
struct DrawState {
    Transform toWorld;
    float opacity = 1;
};

// An element of the scene tree. Its position is where its anchor lies in the parent, measured from the
// parent's lower left corner. A plain node has size 0 and its anchor at its lower left corner.
class Node : public Counted {
public:
    Node();
    Node(const Node&) = delete;
    ~Node() override;

    // ---- Identity

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // One value of any type that lives as long as the node.
    void setUserData(std::any data) { userData_ = std::move(data); }
    template <class T>
    T* userData() {  // null when the node holds no T
        return std::any_cast<T>(&userData_);
    }

    // What the node shows as text, if anything; for the driver and for tests.
    virtual std::string shownText() const { return {}; }

    // ---- Placement

    Vec2 position() const { return position_; }
    void setPosition(Vec2 position);
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    Size size() const { return size_; }
    void setSize(Size size);
    Vec2 scale() const { return scale_; }
    void setScale(Vec2 scale);
    void setScale(float scale) { setScale({scale, scale}); }
    float rotation() const { return rotation_.z; }  // degrees, clockwise
    void setRotation(float degrees) { setRotation3D({rotation_.x, rotation_.y, degrees}); }
    Vec3 rotation3D() const {
        return rotation_;
    }  // seen flat: at 90 degrees about x or y the node is edge-on
    void setRotation3D(Vec3 degrees);

    const Transform& toParent() const;
    Transform toWorld() const;
    Vec2 localToWorld(Vec2 point) const { return toWorld().apply(point); }
    Vec2 worldToLocal(Vec2 point) const { return toWorld().inverse().apply(point); }
    Rect boxInParent() const { return toParent().apply(Rect{{}, size_}); }
    Rect boxInWorld() const { return toWorld().apply(Rect{{}, size_}); }
    bool containsWorldPoint(Vec2 point) const { return Rect{{}, size_}.contains(worldToLocal(point)); }

    void setLayoutRule(const LayoutRule& rule);
    // The layout pass: applies the rules of all descendants, from the top down.
    void layOutChildren();

    // ---- Appearance

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisibleInTree() const;  // the node and all its ancestors
    int opacity() const { return opacity_; }
    void setOpacity(int opacity);  // 0 to 255
    // Whether the children fade with the node. Off in a plain node.
    void setCascadeOpacity(bool cascades) { cascadesOpacity_ = cascades; }
    Color color() const { return color_; }
    void setColor(Color tint) { color_ = tint; }  // multiplies what the node itself draws

    // ---- Tree
    // Children are kept, and drawn, in order of z and then of adding; those below z 0 lie behind the node.

    Node* parent() const { return parent_; }
    bool isWithin(const Node& ancestor) const;  // whether it is that node or lies somewhere under it
    const std::vector<Ref<Node>>& children() const { return content().children_; }
    int z() const { return z_; }
    void setZ(int z);

    // A null child, or one that has a parent, is logged and ignored. In a running parent the child enters at
    // once.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z, std::string name);

    // Removal stops the actions and timers of the whole subtree. A child that is not there is no error.
    void removeChild(Node* child);
    void removeChildByTag(int tag) { removeChild(childByTag(tag)); }
    void removeChildByName(std::string_view name) { removeChild(childByName(name)); }
    void removeAllChildren();
    void removeFromParent();
    // Like removeFromParent(), but actions and timers only pause until the node runs again.
    void detachFromParent();

    // Each gives the first match, or null when there is none or it is no T.
    template <class T = Node>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(firstWithTag(tag));
    }
    template <class T = Node>
    T* childByName(std::string_view name) const {
        return dynamic_cast<T*>(firstWithName(name));
    }
    // Follows names joined by "/". Each is sought among the children first, then deeper.
    template <class T = Node>
    T* find(std::string_view path) const {
        return dynamic_cast<T*>(followPath(path));
    }

    // ---- Life cycle

    bool isRunning() const { return running_; }  // it is part of the running scene

    // ---- Actions (Platform/Actions/Actions.h makes them)
    // They advance only while the node runs, and end when it is removed or its scene is left.

    void runAction(Action* action, int tag = kNoTag);
    void stopAction(Action* action);
    void stopActionsByTag(int tag);
    void stopAllActions();
    bool hasActions() const { return !actions_.empty(); }
    bool hasAction(int tag) const;

    // ---- Timers
    // They pause and end as actions do. Scheduling a key again only renews its interval and its callback.

    void schedule(std::string_view key, float interval, std::function<void()> callback);
    void scheduleOnce(std::string_view key, float delay, std::function<void()> callback);
    void scheduleEveryFrame(std::string_view key, std::function<void(float seconds)> callback);
    bool isScheduled(std::string_view key) const;
    void unschedule(std::string_view key);
    void unscheduleAll();

    // ---- Input and events
    // These stay with the node when its scene is left, and are silent until it runs again.

    // Touches are offered to the visible nodes of the running scene, topmost first.
    void setTouchListener(TouchListener listener);
    void removeTouchListener() { touchListener_.reset(); }

    // Listens to a named event (Platform/Scene/Events.h), in place of an earlier listener of that name.
    void listen(const std::string& event, std::function<void(const std::any& data)> listener);
    void stopListening(const std::string& event);

    // ---- Drawing

    // Draws the node and its descendants.
    void visit(Renderer& renderer, const DrawState& parentState);

    // Whether nothing of the descendants shows, or takes touches, outside the node's rectangle.
    virtual bool clipsChildren() const { return false; }

protected:
    // Called after the children have entered, and before they leave.
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onSizeChanged() {}
    virtual void onChildrenLaidOut() {}

    // By default these ask the touch listener.
    virtual TouchClaim claimTouch(const Touch& touch);
    virtual void followTouch(TouchPhase phase, const Touch& touch);
    // Whether claimTouch() would swallow a touch that begins here, answered without acting on it. The touch
    // listener is not asked: a node that swallows through its listener says so here.
    virtual bool swallowsTouchAt(Vec2 /*worldPoint*/) const { return false; }
    // Offered like a touch, topmost first, to the nodes that a touch there would reach; `steps` is positive
    // away from the user. True ends the search.
    virtual bool onWheel(Vec2 /*location*/, Vec2 /*steps*/) { return false; }

    // Draws the node alone.
    virtual void draw(Renderer& /*renderer*/, const DrawState& /*state*/) {}
    // Draws the node with its parts and children; overridden to clip or redirect them.
    virtual void drawTree(Renderer& renderer, const DrawState& state);

    // Parts are the private children that a widget is made of. They are not among children(), survive
    // removeAllChildren() and always fade with the node. Those below z 0 lie behind everything else of the
    // node, the others between the node and its children of z 0 and above.
    void addPart(Node* part, int z = 0);
    void removePart(Node* part);
    // Makes a part hold the node's children, as the moving content of a scroll view does.
    void keepChildrenIn(Node* part) { content_ = part; }

    // Makes the position mean the lower left corner; the anchor then only is the centre of scale and
    // rotation.
    void positionByCorner();

    // Copies identity, placement, layout rule and appearance, for clones.
    void copyPropertiesFrom(const Node& model);

private:
    friend class ActionRunner;
    friend class Input;
    friend class Stage;
    struct Listening;

    Node& content() { return content_ ? *content_ : *this; }
    const Node& content() const { return content_ ? *content_ : *this; }
    Node* firstWithTag(int tag) const;
    Node* firstWithName(std::string_view name) const;
    Node* firstDescendant(std::string_view name) const;
    Node* followPath(std::string_view path) const;
    void adopt(std::vector<Ref<Node>>& siblings, Node* node);
    std::vector<Ref<Node>>& siblings() const;
    std::vector<Ref<Node>> partsAndChildren() const;
    void applyLayoutRule(Size parentSize);
    void enter();
    void exit();
    void stopSubtree();
    void addTimer(std::string_view key, float interval, bool repeats, std::function<void(float)> callback);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    Vec2 scale_{1, 1};
    Vec3 rotation_;
    mutable Transform toParent_;
    mutable bool transformIsStale_ = false;
    bool positionedByCorner_ = false;
    bool visible_ = true;
    bool cascadesOpacity_ = false;
    bool running_ = false;
    bool isPart_ = false;
    bool listedForActions_ = false;
    bool usedTimers_ = false;
    Color color_;
    int opacity_ = kOpaque;
    int z_ = 0;
    int tag_ = kNoTag;

    Node* parent_ = nullptr;
    Node* content_ = nullptr;
    std::vector<Ref<Node>> children_;
    std::vector<Ref<Node>> parts_;
    std::vector<Ref<Action>> actions_;

    std::string name_;
    std::any userData_;
    std::unique_ptr<LayoutRule> layoutRule_;
    std::shared_ptr<TouchListener> touchListener_;
    std::vector<Listening> listenings_;
};

}  // namespace platform
