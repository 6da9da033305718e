/*
 * Turns resource ids into file names through Res_Table and loads or releases those files, singly
 * or by the list registered for a screen. A load at once goes through the list in one call. A
 * background load requests the pictures, counts their callbacks down in awaited_, and on the last
 * one loads the sheets and runs done_.
 */
#include "Classes/Engine/ExplorerSystem/ExplorerSystem.h"

#include "Classes/Engine/Tools/Singleton.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Picture.h"
#include "Platform/Scene/Scheduler.h"

using namespace platform;

namespace engine {
namespace {

// The id is used as the index into Res_Table. With its 30 rows, -1 and 30 both give null.
const _Resouce_Table_* rowOf(short id) {
    return id >= 0 && id < std::ssize(Res_Table) ? &Res_Table[id] : nullptr;
}

// A sprite sheet's picture counts as PNG: row 0 gives "Image/AchieveIcon.png", row 16
// "Background/GamePublic_bg.jpg".
std::string pictureOf(const _Resouce_Table_& row) {
    return std::string(row.dir) + row.name + (row.type == kJpegPicture ? ".jpg" : ".png");
}

std::string sheetOf(const _Resouce_Table_& row) {
    return std::string(row.dir) + row.name + ".plist";
}

}  // namespace

ExplorerSystem* ExplorerSystem::getInstance() {
    return Singleton<ExplorerSystem>::get();
}

void ExplorerSystem::destroyInstance() {
    Singleton<ExplorerSystem>::destroy();
}

ExplorerSystem::~ExplorerSystem() {
    // The scheduled function holds this object's address, so it must be gone before the object is.
    Scheduler::get().unscheduleAll(this);
}

bool ExplorerSystem::init() {
    // Starts paused; ASYNloadResource resumes it.
    Scheduler::get().schedule(this, "ExplorerSystem", {.paused = true},
                              [this](float seconds) { update(seconds); });
    done_ = nullptr;
    return true;
}

void ExplorerSystem::update(float) {
    if (pending_.empty()) return Scheduler::get().pause(this);
    log("ASYNResId size = %d", static_cast<int>(pending_.size()));
    log("ASYNResId.top ResId = %d", pending_.top());
    loadResource(pending_.top());
    pending_.pop();
    if (awaited_ > 0) --awaited_;
}

void ExplorerSystem::Register(SceneId screen, const _Loacl_Res_Table_* list) {
    // Stores a copy, so the caller's list need not live on. Null is ignored.
    if (list) lists_.try_emplace(screen, *list);
}

void ExplorerSystem::loadResourceByTable(SceneId screen, LoadMode mode, std::function<void()> done) {
    if (lists_.empty()) return;
    // Stored before the screen is looked up, so it replaces the callback of a running load even if
    // this screen has no list. With no lists at all, the line above leaves the old callback in
    // place.
    done_ = std::move(done);
    const auto list = lists_.find(screen);
    if (list != lists_.end())
        mode == kInBackground ? ASYNloadResource(list->second) : SYNloadResource(list->second);
}

void ExplorerSystem::loadResource(short id) {
    const auto* row = rowOf(id);
    if (!row) return log("waring:ResType not find in loadResource by id");
    row->type == kSpriteSheet ? load_Plist_Image(*row) : load_Image(*row);
}

bool ExplorerSystem::load_Image(const _Resouce_Table_& row) {
    log("in load_Image filepath = %s", pictureOf(row).c_str());
    return textures::load(pictureOf(row)) != nullptr;
}

bool ExplorerSystem::load_Plist_Image(const _Resouce_Table_& row) {
    log("in load_Plist_Image filepath = %s", sheetOf(row).c_str());
    return sheets::load(sheetOf(row));
}

void ExplorerSystem::SYNloadResource(const _Loacl_Res_Table_& list) {
    for (const short id : list) loadResource(id);
}

void ExplorerSystem::ASYNloadResource(const _Loacl_Res_Table_& list) {
    // loading_ and awaited_ describe a single load, so a second one must not start over them.
    if (awaited_ > 0) return;
    loading_ = list;
    // Unknown ids go first: the code below and ASYNCallBack index Res_Table without a check, and
    // awaited_ must match the number of requests.
    std::erase_if(loading_, [](short id) { return !rowOf(id); });
    awaited_ = loading_.size();
    // Without requests no callback would come, so the load is finished here; the count of 0 passes
    // the test in ASYNCallBack and done_ runs.
    if (awaited_ == 0) return ASYNCallBack();
    Scheduler::get().resume(this);
    for (const short id : loading_) {
        // The callback ignores the texture it is given, so each call counts as one picture,
        // whatever it brought.
        textures::loadAsync(pictureOf(Res_Table[id]), [](Texture*) { getInstance()->ASYNCallBack(); });
    }
    log("ASYNResId size = %d", static_cast<int>(pending_.size()));
}

void ExplorerSystem::ASYNCallBack() {
    // With three pictures the count goes 3, 2, 1 and the first two calls return here; the third
    // reaches 0 and goes on.
    if (awaited_ > 0 && --awaited_ > 0) return;
    for (const short id : std::exchange(loading_, {})) {
        if (Res_Table[id].type == kSpriteSheet) sheets::load(sheetOf(Res_Table[id]));
    }
    // done_ is emptied before the call, so the callback can start another load and set a new done_
    // without losing it.
    if (const auto done = std::exchange(done_, nullptr)) done();
}

void ExplorerSystem::ReleaseTexture(const _Resouce_Table_& row) {
    textures::remove(pictureOf(row));
}

void ExplorerSystem::ReleasePlistFrames(const _Resouce_Table_& row) {
    sheets::unload(sheetOf(row));
}

void ExplorerSystem::ReleaseResource(short id) {
    const auto* row = rowOf(id);
    if (!row) return log("waring:ResType not find in ReleaseResource by id");
    // A sheet has two files behind it, so both its frames and its picture are released.
    if (row->type == kSpriteSheet) ReleasePlistFrames(*row);
    ReleaseTexture(*row);
}

void ExplorerSystem::ReleaseResourceByTable(SceneId screen) {
    const auto list = lists_.find(screen);
    if (list == lists_.end()) return;
    // Releases whatever the list names, even if another screen's list names it too.
    for (const short id : list->second) ReleaseResource(id);
    // Goes through the whole table, not just this screen's list, so pictures of other screens are
    // logged as well.
    for (const auto& row : Res_Table) {
        if (textures::isCached(pictureOf(row))) log("still cached: %s", pictureOf(row).c_str());
    }
}

void ExplorerSystem::ReleaseResourceAll(ReleaseMode mode) {
    // Sprites hold their own pictures, so what is on screen keeps drawing; a sheet needed again loads itself.
    if (mode == kUnusedOnly) {
        sheets::unloadUnused();
        textures::removeUnused();
    } else if (mode == kEverything) {
        sheets::unloadAll();
        textures::removeAll();
    }
}

}  // namespace engine
