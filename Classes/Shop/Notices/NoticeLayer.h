#pragma once

#include "Classes/Client/Records/NoticeRecords.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Shop/PopupLayer.h"

namespace platform {
class ListView;
}

// The announcements: a list of titles, whose rows are built as they come into view, and the text of the one
// that was tapped.
class NoticeLayer : public PopupLayer {
public:
    // Opens it on the running screen and asks for the announcements.
    static void callShowLayer();

    static platform::Ref<NoticeLayer> create() { return platform::makeAndInit<NoticeLayer>(); }
    bool init();

    void ShowLayer() override;
    void HideLayer();
    bool HandleMsg(const localMessage& message) override;

private:
    void initUI();
    void updateAnNounceList();
    void buildRowsInView();
    void addRow(int index);
    void showAnDetial(int index);
    void showPage(Node* page);  // null: neither

    AnnouncementList announcements_;
    platform::Ref<Node> listPage_;
    platform::Ref<Node> detailPage_;
    platform::ListView* list_ = nullptr;
    RowsInView rows_{[this](int index) { addRow(index); }};
};
