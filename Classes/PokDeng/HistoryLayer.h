#pragma once

#include "Classes/Public/Layers/StudioLayer.h"

// The pok deng table's history pop-up. The server keeps no history, so it shows only its layout; a tap closes
// it.
class HistoryLayer : public StudioLayer {
public:
    // Null when the layout is missing.
    static platform::Ref<HistoryLayer> create() { return platform::makeAndInit<HistoryLayer>(); }
    static platform::Ref<platform::Scene> createScene();
    bool init();

private:
    void initUI();
};
