#pragma once

#include "Platform/Actions/Action.h"
#include "Platform/Render/Picture.h"

namespace platform {

// Shows a sector of a picture that starts at twelve o'clock and runs clockwise, or the other way when
// reversed.
class RadialProgress : public Node {
public:
    // Null when the picture is missing.
    static Ref<RadialProgress> create(const std::string& pictureName) {
        return create(Picture::named(pictureName));
    }
    static Ref<RadialProgress> create(const Picture& picture);

    float percent() const { return percent_; }
    void setPercent(float percent);  // 0 to 100
    void setReversed(bool reversed) { reversed_ = reversed; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Picture picture_;
    float percent_ = 0;
    bool reversed_ = false;
};

namespace act {

// For a RadialProgress; it starts from the percent that the node has.
ActionRef progressTo(float duration, float percent);

}  // namespace act
}  // namespace platform
