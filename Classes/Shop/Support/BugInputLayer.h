#pragma once

#include "Classes/Public/Layers/StudioLayer.h"
#include "Platform/Widgets/TextField.h"

struct localMessage;

// The box in which a question to customer service is typed. Its screen gets the result and closes it.
class BugInputLayer : public StudioLayer {
public:
    static platform::Ref<platform::Scene> createScene();
    static platform::Ref<BugInputLayer> create() { return platform::makeAndInit<BugInputLayer>(); }
    bool init();

    // Ends the wait for a result, whatever it is. The typed text stays.
    bool HandleMsg(const localMessage& message);

    // A field handler that objects to anything but letters and digits. Questions are free text and do
    // without.
    static void callBackTextfieldLisenter(platform::TextField* field, platform::TextField::Event event);

private:
    void initUI();
};
