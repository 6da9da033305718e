#pragma once

#include <functional>
#include <string>
#include <utility>

#include "Platform/Widgets/PageView.h"

namespace platform {
class Label;
class Text;
}  // namespace platform

// What the lists and page views of all screens have in common.

inline constexpr float kSnapSpeed = 200;      // points a second
inline constexpr float kFastSnapSpeed = 280;  // the shop's and the leader boards'
inline constexpr float kListBounceDivisor = 8;

// ---- Snapping

// Whether the event is the end of a glide or of a timed scroll.
bool hasComeToRest(platform::ScrollEvent event);

// Whether the latest touch went more than 5 points up or down.
bool wasDraggedVertically(const platform::Widget* widget);

// The first item's length plus the gap; 0 for an empty list.
float rowStep(const platform::ListView* list);

void scrollAtSpeed(platform::ScrollView* view, float distance, float speed = kSnapSpeed);

// Moves the content the shorter way until a whole number of steps is hidden below the view, or to the left of
// it. Does nothing when the content fits, is in place already, or the step is 0.
void snapToRows(platform::ScrollView* view, float step, float speed = kSnapSpeed);

// ---- Arrows
// Each shows exactly when there is more in its direction. Without both arrows nothing happens.

void updateListArrows(const platform::ScrollView* view, platform::Node* upOrLeft,
                      platform::Node* downOrRight);
void updatePageArrows(const platform::PageView* pages, platform::Node* left, platform::Node* right);

// For the arrows "LeftBg" and "RightBg" beside the page view.
void pageViewArrowDeal(const platform::PageView* pages);

// ---- Content

// Appends at most `batch` copies of the list's item model, up to `total` items in all; for the first fill and
// for each bounce at the bottom. False when there was nothing to add.
bool growList(platform::ListView* list, int total, int batch,
              const std::function<void(platform::Widget* row, int index)>& fillRow);

// Builds the rows of a long vertical list as they come into view rather than all at once. The rows lie a
// fixed step apart from the top of the view's content, which is either as long as all of them (a grid that
// places its items itself) or as long as those built (a list view, which lines its items up again after a
// build). Each `build` makes every row that is not built yet from the top down to a whole view below what
// shows, so that a scroll by the finger, a glide or the wheel never reaches a row that is missing.
class RowsInView {
public:
    using BuildRow = std::function<void(int row)>;
    explicit RowsInView(BuildRow buildRow) : buildRow_(std::move(buildRow)) {}

    // None is built; `rows` rows of `step` wait.
    void reset(int rows, float step);
    // Call it once the list is placed and at each of its scroll events. False when it built nothing.
    bool build(const platform::ScrollView& view);
    int built() const { return built_; }

private:
    BuildRow buildRow_;
    int rows_ = 0;
    int built_ = 0;
    float step_ = 0;
};

// Shows the note with that text, or hides it.
void showEmptyNote(platform::Text* note, bool isEmpty, const std::string& text);

// Shows the text from the top of the view, wrapped at its width, in a label of that name that is made on
// first use, and lets the view scroll exactly as far as the text goes.
platform::Label* showScrollingText(platform::ScrollView* view, const std::string& labelName,
                                   const std::string& text);
