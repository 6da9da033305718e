/*
 * Sets up a table screen that components can run on without a server, and performs slider drags
 * for the tests. The constructor loads the texts, resets the room, collects the refused packages
 * by name, and makes the table's scene the current one. Fixtures derived from it create their
 * components afterwards, in their own member initialisers, so they find all of this ready.
 */
#include "Tests/TableComponents/TableStage.h"

#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Network/Connection/Package/package.h"
#include "Platform/Layout/Layout.h"
#include "Platform/Scene/Input.h"

using namespace platform;

namespace test {

TableStage::TableStage() {
    XmlText::getInstance()->loadXmlTextFile();
    setLayoutTextSource(textOf);
    room.roomID = 1024;
    room.maxPlayerNum = kHoldemSeatCount;
    room.ownSeat = kNoSeat;

    // There is no connection, so every package comes back refused.
    engine::MsgSystem::getInstance()->setRoute(NET_EVT_SEND_REFUSED, [this](const localMessage& event) {
        const package& refused = *event.data<package>();
        sent_[refused.get_header_name()].push_back(refused.get_json_data());
    });

    const auto scene = make<Scene>();
    scene->addChild(table, 0, kMainLayerTag);
    screens().SetSize(static_cast<unsigned>(SceneId::HoldemTable) + 1);
    screens().AddScene(scene, SceneId::HoldemTable);
    screens().ChangeSceneById(SceneId::HoldemTable);
    stepFrames();
}

void TableStage::drag(std::string_view sliderPath, float percent) const {
    const auto* slider = table->find<Slider>(sliderPath);
    const Vec2 knob = slider->knobPosition();
    // The percent isn't limited: 110 ends a tenth of the track's width past its right end. Both
    // points are computed before the first touch, because the knob moves with it.
    const Vec2 end = slider->localToWorld({slider->size().width * percent / 100, knob.y});
    Input::get().touch(TouchPhase::Began, slider->localToWorld(knob));
    Input::get().touch(TouchPhase::Moved, end);
    Input::get().touch(TouchPhase::Ended, end);
}

}  // namespace test
