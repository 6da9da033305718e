/*
 * Helps lists and page views to snap to whole rows, show arrows, grow and display long text.
 * Scrolling speeds are turned into durations here, and rows are made in portions: growList()
 * counts on from what the list holds, while RowsInView keeps its own count.
 */
#include "Classes/Public/Screen/Lists.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/Font.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

// Points.
constexpr float kTapTolerance = 5;
constexpr float kSnapTolerance = 0.01f;  // rounding must not start one snap after another
constexpr float kEndTolerance = 1;

constexpr float kScrollingTextSize = 20;

void showArrows(Node* back, bool canGoBack, Node* forward, bool canGoForward) {
    if (!back || !forward) return;
    back->setVisible(canGoBack);
    forward->setVisible(canGoForward);
}

}  // namespace

bool hasComeToRest(ScrollEvent event) {
    return event == ScrollEvent::InertiaEnded || event == ScrollEvent::TimedScrollEnded;
}

bool wasDraggedVertically(const Widget* widget) {
    return std::abs(widget->touchEnd().y - widget->touchStart().y) > kTapTolerance;
}

float rowStep(const ListView* list) {
    const Widget* first = list->item(0);
    if (!first) return 0;
    return (list->direction() == Direction::Vertical ? first->size().height : first->size().width) +
           list->itemGap();
}

void scrollAtSpeed(ScrollView* view, float distance, float speed) {
    // The sign of the distance gives the direction and its size the duration: 100 points at 200 a
    // second take half a second.
    view->scrollBy(distance, std::abs(distance) / speed);
}

void snapToRows(ScrollView* view, float step, float speed) {
    if (view->contentFits() || step <= 0) return;
    const float hidden =
        view->direction() == Direction::Vertical ? view->hiddenAtEnd() : view->hiddenAtStart();
    // With a step of 100, 230 hidden gives 30 and 260 gives -40, so the nearest whole step is
    // reached.
    const float distance = hidden - std::round(hidden / step) * step;
    if (std::abs(distance) > kSnapTolerance) scrollAtSpeed(view, distance, speed);
}

void updateListArrows(const ScrollView* view, Node* upOrLeft, Node* downOrRight) {
    const bool scrolls = !view->contentFits();
    showArrows(upOrLeft, scrolls && view->hiddenAtStart() >= kEndTolerance, downOrRight,
               scrolls && view->hiddenAtEnd() >= kEndTolerance);
}

void updatePageArrows(const PageView* pages, Node* left, Node* right) {
    showArrows(left, pages->currentPage() > 0, right, pages->currentPage() < pages->itemCount() - 1);
}

void pageViewArrowDeal(const PageView* pages) {
    if (const Node* parent = pages->parent()) {
        updatePageArrows(pages, parent->childByName("LeftBg"), parent->childByName("RightBg"));
    }
}

bool growList(ListView* list, int total, int batch,
              const std::function<void(Widget* row, int index)>& fillRow) {
    // The list's present count is the next index: with a total of 25 and a batch of 10, successive
    // calls end at 10, 20 and 25, then give false.
    const int first = list->itemCount();
    const int end = std::min(total, first + batch);
    if (first >= end || !list->itemModel()) return false;
    for (int index = first; index < end; ++index) fillRow(list->addModelCopy(), index);
    list->refresh();
    return true;
}

// Resets the numbers alone; widgets from earlier builds are not touched.
void RowsInView::reset(int rows, float step) {
    rows_ = rows;
    step_ = step;
    built_ = 0;
}

bool RowsInView::build(const ScrollView& view) {
    if (step_ <= 0 || built_ >= rows_) return false;
    // The view's height counts twice, for what shows and for one view below: 300 hidden, a height
    // of 400 and a step of 100 reach 1100, hence 11 rows. The lower limit of 0 keeps a pull beyond
    // the start from shortening the reach.
    const float reach = std::max(view.hiddenAtStart(), 0.f) + 2 * view.size().height;
    const int wanted = std::min(rows_, static_cast<int>(std::ceil(reach / step_)));
    if (built_ >= wanted) return false;
    while (built_ < wanted) buildRow_(built_++);
    return true;
}

void showEmptyNote(Text* note, bool isEmpty, const std::string& text) {
    if (!note) return;
    note->setText(text);
    note->setVisible(isEmpty);
}

Label* showScrollingText(ScrollView* view, const std::string& labelName, const std::string& text) {
    Ref<Label> label = view->childByName<Label>(labelName);
    if (!label) {
        label = Label::create({}, kRegularFont, kScrollingTextSize);
        label->setAnchor(kAnchorTop);
        view->addChild(label, 0, labelName);
    }
    const float width = view->size().width;
    label->set(&TextStyle::box, {width, 0});
    label->setText(text);
    // Needs the new text in place, as the label's height follows from wrapping it.
    view->setInnerSize(label->size());
    view->jumpToStart();
    label->setPosition({width / 2, view->innerSize().height});
    return label;
}
