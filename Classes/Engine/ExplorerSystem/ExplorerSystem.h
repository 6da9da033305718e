#pragma once

#include <functional>
#include <map>
#include <stack>
#include <string>

#include "Classes/Engine/ExplorerSystem/Res_Table.h"
#include "Classes/Engine/SceneSystem/SceneId.h"

namespace engine {

// Loads and releases the pictures that screens list. The screens of today load their own.
class ExplorerSystem {
public:
    enum LoadMode { kInBackground, kAtOnce };
    enum ReleaseMode { kUnusedOnly, kEverything };

    static ExplorerSystem* getInstance();
    static void destroyInstance();
    ExplorerSystem() { init(); }
    ~ExplorerSystem();

    // The first list of a screen stays.
    void Register(SceneId screen, const _Loacl_Res_Table_* list);
    void UnRegister(SceneId screen) { lists_.erase(screen); }
    void UnRegisterAll() { lists_.clear(); }

    // `done` runs only after a load in the background. While one runs, another only replaces `done`.
    void loadResourceByTable(SceneId screen, LoadMode mode, std::function<void()> done);
    static void loadResource(short id);

    void ReleaseResourceByTable(SceneId screen);
    static void ReleaseResource(short id);
    static void ReleaseResourceAll(ReleaseMode mode);

    // Loads one id a frame from the stack while resumed, and pauses itself when the stack is empty.
    void update(float seconds);

private:
    bool init();
    static bool load_Image(const _Resouce_Table_& row);
    static bool load_Plist_Image(const _Resouce_Table_& row);
    static void ReleaseTexture(const _Resouce_Table_& row);
    static void ReleasePlistFrames(const _Resouce_Table_& row);
    static void SYNloadResource(const _Loacl_Res_Table_& list);
    void ASYNloadResource(const _Loacl_Res_Table_& list);
    void ASYNCallBack();

    std::map<SceneId, _Loacl_Res_Table_> lists_;
    std::stack<short> pending_;
    _Loacl_Res_Table_ loading_;
    std::size_t awaited_ = 0;
    std::function<void()> done_;
};

}  // namespace engine
