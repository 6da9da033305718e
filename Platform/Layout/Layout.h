#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Scene/Node.h"

namespace platform {

class Timeline;

// The root node of a designed layout or animation (Resources/Layouts/README.md), with the file's timeline.
// It has the size that the file gives it and its anchor at the lower left corner. After setSize(), call
// layOutChildren().
//
// The timeline runs as an action of this node: it waits until the node runs, and ends with its other actions.
// Until it is started, the nodes are as the file declares them.
class Layout : public Node {
public:
    Layout();
    ~Layout() override;

    // Both show frame 0 at once and go on from there.
    void play();
    void loop();
    // Stops the timeline and shows that frame, without callbacks.
    void standAt(int frame);
    bool isPlaying() const;

    // Called at the end of play(), and of every round of loop().
    void onLastFrame(std::function<void()> callback);
    // Called when the timeline reaches a named frame event.
    void onFrameEvent(std::function<void(const std::string& event)> callback);

private:
    friend Ref<Layout> loadLayout(const std::string& name);

    std::unique_ptr<Timeline> timeline_;
};

// Makes new nodes, already laid out, from a file such as "UI/Shop/ShopLayer_bg.csb", and loads the sheets
// that they use. Each file is read only once. A missing file is reported and gives null.
Ref<Layout> loadLayout(const std::string& name);

// Says how the text keys in layouts become captions. Until it is set, a key stands for itself.
void setLayoutTextSource(std::function<std::string(const std::string& key)> textOfKey);

}  // namespace platform
