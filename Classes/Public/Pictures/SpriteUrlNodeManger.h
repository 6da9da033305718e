#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Platform/Base/Subscription.h"
#include "Platform/Render/Texture.h"

class SpriteUrlNode;

// The picture download queue: at most five downloads run at once, in the order of asking. A slot is busy
// until its node has collected the outcome. Every screen change empties the queue.
class SpriteUrlNodeManger {
public:
    using Requester = const SpriteUrlNode*;  // an identity only; a node withdraws before it goes
    using Start = std::function<void(const std::string& url)>;

    static SpriteUrlNodeManger* getInstance();
    static void destoryInstance();
    SpriteUrlNodeManger();
    ~SpriteUrlNodeManger();

    void registerRequest(Requester node, std::string url, Start start, bool queueAtBack);
    bool removeRequest(Requester node);
    void clear();

    // These concern a running download, and give false or nothing when the node has none.
    bool requestGetResponse(Requester node, bool responded);
    bool getRequestGetResponse(Requester node);
    // The downloaded picture, checked, stored and decoded; the entry holds it until it is freed, so that a
    // picture whose node has gone is not kept.
    bool requestSucAddImageData(Requester node, platform::textures::Decoded picture);
    platform::textures::Decoded* getImageData(Requester node);  // null when none came
    bool requestSuc(Requester node);                            // frees the slot

    // Drops the unused textures of downloaded JPEG heads and photos.
    static void pureAllHeadCache();

private:
    struct UrlData {
        Requester node;
        std::string url;
        Start start;
        bool responded = false;
        std::optional<platform::textures::Decoded> imageData;
    };

    void update();
    UrlData* inFlight(Requester node);
    void clearRequesting() { inFlight_.clear(); }
    void clearWaitRequest() { waiting_.clear(); }

    platform::Subscription screenChanges_;
    std::deque<UrlData> waiting_;
    std::map<Requester, UrlData> inFlight_;
};
