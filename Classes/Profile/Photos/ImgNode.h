#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/Client/Records/PhotoRecords.h"
#include "Classes/Engine/MsgSystem/LocalMsgType.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Widgets/ListView.h"

namespace platform {
class TextField;
}

// The full-screen viewer of one photo, with its likes and comments. It gets no messages itself: its host,
// whose screen must be the protocol's run receiver, passes the replies on.
class ImgNode : public platform::Layer {
public:
    // Asks for the first page at once.
    static platform::Ref<ImgNode> create(int photoId, int ownerId) {
        return platform::makeAndInit<ImgNode>(photoId, ownerId);
    }
    // Fades a new viewer in, as the host's child of that name. Null when the host has one already.
    static ImgNode* openOn(Node* host, const std::string& name, int photoId, int ownerId);
    bool init(int photoId, int ownerId);

    // Takes the data of NET_SUC_PHOTO_PAGE and NET_SUC_PHOTO_COMMENT. Null is a refusal.
    void UpdateLayerInfo(const Image_Details* details);
    // Ends every wait: lifts the mask and the spinner, and lets the next page be asked for again.
    void onRefusal();
    // Animates the viewer out, then removes it.
    void RemoveNodeSelf();

    // While masked, only the back button takes touches.
    void MaskLayer() { setMasked(true); }
    void unMaskLayer() { setMasked(closing_); }

private:
    static constexpr int kFirstPage = 1;

    void onExit() override;
    void wireControls();
    void setMasked(bool masked);
    void send(LocalMsgType command, PhotoFunc func) const;
    bool isOwnPhoto() const;

    void showPhoto(const Image_Details& details);
    void allowLike(bool allowed);
    void like();
    void reportOrDelete();
    void confirm(const char* questionKey, std::function<void(ImgNode& viewer)> action);

    // ImgNodeComments.cpp
    void wireComments();
    void requestPage();
    void CommentListEvent(platform::ScrollView* sender, platform::ScrollEvent event);
    void postComment(platform::TextField* field);
    void onCommentPosted(const Image_Details& details);
    // Returns how many of the page's comments the viewer keeps.
    int AddComment(const Image_Details& details);
    std::size_t heldComments() const;  // rows and those that wait for one
    // Within what a list keeps, and once a first page has come, fewer than the photo's count.
    bool mayAskForMore() const;
    // Builds the next rows of the comments that came, above those built; false when all are built.
    bool buildRows();
    void AddOneComment(int playerId, const std::string& headUrl, const std::string& name,
                       const std::string& text);

    int photoId_ = 0;
    int ownerId_ = 0;
    int nextPage_ = kFirstPage;
    int likes_ = 0;
    int commentCount_ = 0;  // as the last reply gave it
    bool awaitsPage_ = false;
    bool canReport_ = false;
    bool closing_ = false;
    platform::Ref<Node> photoSide_;
    platform::Ref<Node> commentSide_;
    platform::Ref<platform::Widget> mask_;
    platform::Ref<platform::ListView> comments_;
    // What the replies brought and no row shows yet, from the top; rows are built from its end.
    std::vector<Comment_details> unbuilt_;
};
