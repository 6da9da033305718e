#pragma once

#include "Classes/Public/Layers/StudioLayer.h"

// The box in which a question to customer service is typed. Its screen gets the result and closes it.
class BugInputLayer : public StudioLayer {
public:
    static platform::Ref<BugInputLayer> create() { return platform::makeAndInit<BugInputLayer>(); }
    bool init();

private:
    void initUI();
};
