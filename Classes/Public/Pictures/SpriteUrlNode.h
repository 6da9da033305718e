#pragma once

#include "Platform/Base/MainThread.h"
#include "Platform/Net/Http.h"
#include "Platform/Render/Texture.h"
#include "Platform/Scene/Node.h"

enum class SpriteUrlNodeKind {
    RoundHead,  // shows the default head until the picture is there
    Head,       // the same, but square
    Photo,      // shows the spinner
    Plain,      // shows nothing
};

// A picture from a web address, through the file cache and the download queue, or from a resource. It is
// centred on the node's origin; the node's own size is 0. After leaving the screen it is empty.
class SpriteUrlNode : public platform::Node {
public:
    static constexpr float kHeadSide = 192;

    // The file is cached under the address's own picture name, or else under `cacheName`, keyed by the whole
    // address, so that only this address's picture is ever shown for it.
    static platform::Ref<SpriteUrlNode> create(const std::string& cacheName, const std::string& url,
                                               bool forceReload, SpriteUrlNodeKind kind, bool gray = false,
                                               bool queueAtBack = true);
    // Passes the queue by and only fills the cache: what it downloads is shown by the next such node.
    static platform::Ref<SpriteUrlNode> create(const std::string& cacheName, const std::string& url,
                                               bool forceReload, const std::string& defaultPicture);
    ~SpriteUrlNode() override { withdraw(); }

    // What follows the last "/", up to and including ".jpg", ".png" or ".jpeg"; empty without one of them.
    static std::string getUrlPicName(const std::string& url);

    // Of the picture before any scaling; 192 x 192 for a round head, and while there is no picture.
    platform::Size getContentSize() const;
    platform::Rect getBoundingBox() const { return toParent().apply(platform::Rect{{}, getContentSize()}); }
    void setAnchorChildrenPoint(platform::Vec2 anchor);
    // The picture is scaled down to fit, never up.
    void setNeedSize(float width, float height);
    void setgray(bool gray);

private:
    void init(const std::string& url, bool forceReload, bool queueAtBack);
    bool show(const std::string& file, const std::string& name, int z);
    void greyKeptPicture();
    bool showSprite(platform::Texture* texture, const std::string& name, int z);
    void showStored();
    void showDownload();
    // Scales the picture into the place of the one that showed meanwhile, which goes.
    void fitInPlaceOf(platform::Node* stopgap);
    // In pixels: what the picture is held reduced towards.
    int shownSide() const;
    platform::http::Request sendHttpRequest(const std::string& url);
    void onHttpRequestCompleted(const platform::http::Response& response);
    void update();
    void withdraw();
    void onExit() override;

    std::string file_;
    platform::Ref<Node> picture_;  // never a round head
    platform::http::Request request_;
    int visit_ = 0;                      // counts withdrawals, after which a reply is not wanted
    platform::AbandonableWork decodes_;  // given up at each withdrawal
    SpriteUrlNodeKind kind_ = SpriteUrlNodeKind::RoundHead;
    bool gray_ = false;
    platform::Size needSize_;
    platform::Vec2 childAnchor_ = platform::kAnchorCenter;
};

// A player's round head, `scale` times 192 points wide.
platform::Ref<SpriteUrlNode> makeRoundHead(int playerId, const std::string& url, float scale);
