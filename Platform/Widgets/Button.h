#pragma once

#include "Platform/Render/Label.h"
#include "Platform/Widgets/Widget.h"

namespace platform {

// Two extra pictures that a button shows while it is pressed. Either name may be empty.
struct PressEffect {
    // Scale: both pictures are hidden at rest; a press shows them and scales each from its base scale to the
    // base plus its step. Fade: both stand at their base scales, and a press fades them in; a background
    // picture over the face then adds its light to the face.
    enum class Mode { Scale, Fade };

    std::string actionPicture;      // takes the place of the face; without one the face itself is scaled
    std::string backgroundPicture;  // stretched to the button, over the face
    Mode mode = Mode::Scale;
    float actionStep = 0;
    float backgroundStep = 0;
    float actionScale = 1;
    float backgroundScale = 1;
    // With only a background picture, the face is raised above it, so that it shows around the face.
    bool raisesFace = true;
};

// A button with a face, an optional icon and a title. A state without a picture of its own is shown by
// shading.
class Button : public Widget {
public:
    static Ref<Button> create(std::string picture);

    Button();

    // setPicture() gives the normal picture.
    void setPressedPicture(std::string name);
    void setDisabledPicture(std::string name);
    void setPictures(std::string normal, std::string pressed, std::string disabled);

    // A picture on the face: in the middle, or to the left of the title. A size of 0 keeps its own.
    void setIcon(const std::string& name, Size size = {});

    const std::string& title() const { return title_->text(); }
    void setTitle(std::string title);
    void setTitleStyle(TextStyle style);  // a title that is too wide shrinks
    void setTitleColor(Color color);
    void setHighlightedTitleColor(Color color);
    Label* titleLabel() const { return title_; }
    std::string shownText() const override { return title(); }

    // Replaces the slight shrinking with which a button answers a press.
    void setPressEffect(PressEffect effect);
    void setZoomsOnPress(bool zooms) { zoomsOnPress_ = zooms; }
    // Off for a button, such as a whole row, that keeps its look while it is disabled but bright.
    void setDimsWhenDisabled(bool dims);

protected:
    Ref<Widget> makeBlank() const override { return make<Button>(); }
    void copySettings(const Widget& model) override;
    const std::string& shownPicture() const override;
    Color faceTint() const override;
    void updateLook() override;
    void onExit() override;

private:
    bool looksDisabled() const;
    bool looksPressed() const;
    void placeCaption();
    void placeEffect();
    Ref<Sprite> addEffectPicture(const std::string& name, int z);
    void showPress(bool pressed, float seconds);

    std::string pressedPicture_;
    std::string disabledPicture_;
    Color titleColor_;
    std::optional<Color> highlightedTitleColor_;
    bool zoomsOnPress_ = true;
    bool dimsWhenDisabled_ = true;
    bool showsPress_ = false;
    std::optional<PressEffect> effect_;

    Ref<Node> caption_ = make<Node>();  // holds icon and title, at the button's centre
    Ref<Label> title_ = make<Label>();
    Ref<Sprite> icon_;
    Ref<Sprite> action_;
    Ref<Sprite> background_;
};

}  // namespace platform
