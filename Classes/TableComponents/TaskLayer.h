#pragma once

#include "Platform/Widgets/Widget.h"

// Shows the number of finished tasks on "B_Task" / "NewTask" / "NewTaskNumber" of a table's button layer,
// which may be null. It is the whole of both tables' updateTaskInfo().
void showTaskBadge(platform::Node* buttonLayer);

// The pop-up with the table's four tasks. The table asks for the list when it opens the pop-up, and passes
// the replies on to it.
class TaskLayer : public platform::Node {
public:
    // Hidden and closed.
    static platform::Ref<TaskLayer> create() { return platform::makeAndInit<TaskLayer>(); }
    bool init();

    // Both are ignored during a slide. The pop-up is busy until UpdatePanels().
    void ShowLayer();
    void HideLayer(bool /*byShade*/ = false);
    bool IsRuning() const { return box_->isRunning(); }  // it is part of the running screen

    void UpdatePanels();         // the list has arrived
    void UpdatePanels(int row);  // the row's award was paid, and it holds the next task
    void onRefused();            // the list did not come; the rows stay as they were

    bool getmIsShow() const { return mIsShow; }
    void setmIsShow(bool open) { mIsShow = open; }
    bool getmIsRun() const { return mIsRun; }
    void setmIsRun(bool sliding) { mIsRun = sliding; }

    static std::string GetShowImgById(int taskId);

private:
    void onExit() override;
    Node& panel(int row) const;
    void setPanelForName(int row);
    void setProgress(int row, const std::string& text);
    void setClaimable(int row, bool claimable);
    void updateTask();
    void countDown(int row);
    void claim(int row);

    bool mIsShow = false;
    bool mIsRun = false;
    platform::Vec2 mShowPos;
    platform::Vec2 mHidePos;
    platform::Ref<platform::Widget> shade_;
    platform::Ref<platform::Widget> box_;
};
