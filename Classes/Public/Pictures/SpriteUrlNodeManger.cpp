#include "Classes/Public/Pictures/SpriteUrlNodeManger.h"

#include <algorithm>

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tools/Singleton.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Texture.h"
#include "Platform/Scene/Events.h"
#include "Platform/Scene/Scheduler.h"

using namespace platform;

namespace {

constexpr std::size_t kMostDownloads = 5;

}  // namespace

SpriteUrlNodeManger* SpriteUrlNodeManger::getInstance() {
    return Singleton<SpriteUrlNodeManger>::get();
}

void SpriteUrlNodeManger::destoryInstance() {
    Singleton<SpriteUrlNodeManger>::destroy();
}

SpriteUrlNodeManger::SpriteUrlNodeManger()
    : screenChanges_(events::listen(kScreenChangeEvent, [this](const std::any&) { clear(); })) {
    Scheduler::get().schedule(this, "update", {}, [this](float) { update(); });
}

SpriteUrlNodeManger::~SpriteUrlNodeManger() {
    Scheduler::get().unscheduleAll(this);
}

void SpriteUrlNodeManger::registerRequest(Requester node, std::string url, Start start, bool queueAtBack) {
    waiting_.insert(queueAtBack ? waiting_.end() : waiting_.begin(),
                    {node, std::move(url), std::move(start)});
}

void SpriteUrlNodeManger::update() {
    while (inFlight_.size() < kMostDownloads && !waiting_.empty()) {
        const UrlData entry = std::move(waiting_.front());
        waiting_.pop_front();
        inFlight_[entry.node] = entry;
        entry.start(entry.url);
        log("SpriteUrlNodeManger %s", entry.url.c_str());
    }
}

bool SpriteUrlNodeManger::removeRequest(Requester node) {
    return requestSuc(node) ||
           std::erase_if(waiting_, [&](const UrlData& entry) { return entry.node == node; }) > 0;
}

void SpriteUrlNodeManger::clear() {
    clearRequesting();
    clearWaitRequest();
}

SpriteUrlNodeManger::UrlData* SpriteUrlNodeManger::inFlight(Requester node) {
    const auto entry = inFlight_.find(node);
    return entry == inFlight_.end() ? nullptr : &entry->second;
}

bool SpriteUrlNodeManger::requestGetResponse(Requester node, bool responded) {
    UrlData* entry = inFlight(node);
    if (entry) entry->responded = responded;
    return entry != nullptr;
}

bool SpriteUrlNodeManger::getRequestGetResponse(Requester node) {
    return inFlight(node) && inFlight(node)->responded;
}

bool SpriteUrlNodeManger::requestSucAddImageData(Requester node, textures::Decoded picture) {
    UrlData* entry = inFlight(node);
    if (entry) entry->imageData = std::move(picture);
    return entry != nullptr;
}

textures::Decoded* SpriteUrlNodeManger::getImageData(Requester node) {
    UrlData* entry = inFlight(node);
    return entry && entry->imageData ? &*entry->imageData : nullptr;
}

bool SpriteUrlNodeManger::requestSuc(Requester node) {
    return inFlight_.erase(node) > 0;
}

void SpriteUrlNodeManger::pureAllHeadCache() {
    textures::removeUnused("_", ".jpg");
    textures::removeUnused("_", ".jpeg");
}
