#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "Platform/Base/Subscription.h"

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
    bool requestSucAddImageData(Requester node, std::string bytes);
    const std::string& getImageData(Requester node);  // until the entry is freed
    bool requestSuc(Requester node);                  // frees the slot

    // Drops the unused textures of downloaded JPEG heads and photos.
    static void pureAllHeadCache();

private:
    struct UrlData {
        Requester node;
        std::string url;
        Start start;
        bool responded = false;
        std::string imageData;
    };

    void update();
    UrlData* inFlight(Requester node);
    void clearRequesting() { inFlight_.clear(); }
    void clearWaitRequest() { waiting_.clear(); }

    platform::Subscription screenChanges_;
    std::deque<UrlData> waiting_;
    std::map<Requester, UrlData> inFlight_;
};
