#pragma once

#include "Classes/Public/Layers/StudioLayer.h"
#include "Platform/Widgets/TextField.h"

// The box in which a question to customer service is typed. Its screen gets the result and closes it.
class BugInputLayer : public StudioLayer {
public:
    static platform::Ref<BugInputLayer> create() { return platform::makeAndInit<BugInputLayer>(); }
    bool init();

    // A field handler that objects to anything but letters and digits. Questions are free text and do
    // without.
    static void callBackTextfieldLisenter(platform::TextField* field, platform::TextField::Event event);

private:
    void initUI();
};
