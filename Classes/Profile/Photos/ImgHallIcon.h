#pragma once

#include <string>

#include "Platform/Widgets/Panel.h"

// A photo's tile on a player card. A tap opens the viewer (ImgNode) as a child of the tile's owner.
class ImgHallIcon : public platform::Panel {
public:
    static constexpr float kSide = 180;
    static constexpr const char* kViewerName = "ImgNode";

    // Both flags count only when they are 1; `marksOwn` puts a mark on a photo of the user's.
    static platform::Ref<ImgHallIcon> create(Node* owner, int photoId, const std::string& url, int userId,
                                             int isNew, int marksOwn = -1) {
        return platform::makeAndInit<ImgHallIcon>(owner, photoId, url, userId, isNew, marksOwn);
    }
    bool init(Node* owner, int photoId, const std::string& url, int userId, int isNew, int marksOwn);

    int getmIconid() const { return mIconid; }
    void setmIconid(int photoId) { mIconid = photoId; }
    const std::string& getmUrl() const { return mUrl; }
    void setmUrl(const std::string& url) { mUrl = url; }
    int getmUserId() const { return mUserId; }
    void setmUserId(int playerId) { mUserId = playerId; }
    int getmIsNew() const { return mIsNew; }
    void setmIsNew(int isNew) { mIsNew = isNew; }

private:
    void placeMark(const std::string& picture);
    void Bt_TouchEvent(Widget* sender, platform::TouchPhase phase);

    int mIconid = 0;
    std::string mUrl;
    int mUserId = 0;
    int mIsNew = 0;
    platform::Weak<Node> owner_;
};
