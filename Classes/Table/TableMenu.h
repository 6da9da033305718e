#pragma once

struct TableVisit;

// The menu in the corner (leave, stand up, mute), the shop button, and touches on the bare table.
class TableMenu {
public:
    explicit TableMenu(TableVisit& table) : table_(table) {}

    // Leaves the menu closed and the sound on.
    void initButton();

    void ShowMenu();
    void HiMenu();
    void SetMenuShow(bool open);  // at once
    // Makes the stand-up item of an open menu usable if the user sits.
    void offerStandingUp() const;

private:
    void GamePaly_Menu() { mMenuShow ? HiMenu() : ShowMenu(); }
    void enableItems(bool enabled) const;
    void onExitPressed();
    void onStandUpPressed();
    void onMutePressed();
    void setMuted(bool muted) const;
    void onTableTouched();

    TableVisit& table_;
    bool mMenuShow = false;
};
