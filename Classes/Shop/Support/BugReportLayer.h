#pragma once

#include "Classes/Client/Records/BugList.h"
#include "Classes/Public/Layers/StudioLayer.h"

struct localMessage;

namespace platform {
class ListView;
}

// The customer-service screen: the player's questions with their answers, and room to ask up to three.
class BugReportLayer : public StudioLayer {
public:
    static platform::Ref<platform::Scene> createScene();
    static platform::Ref<BugReportLayer> create() { return platform::makeAndInit<BugReportLayer>(); }
    bool init();

    bool HandleMsg(const localMessage& message);

private:
    void onEnter() override;
    void initUI();

    void requstBugInfo();
    void requstCloseBug(int questionId);
    void onQuestionSent(bool succeeded);

    void refreshListView(const BugList& questions);
    void addQuestionRow(const BugItem& question);
    void addAskRow();

    platform::ListView* list_ = nullptr;
};
