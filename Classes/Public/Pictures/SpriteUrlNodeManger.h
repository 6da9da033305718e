#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Platform/Base/Subscription.h"
#include "Platform/Net/Http.h"
#include "Platform/Render/Texture.h"

class SpriteUrlNode;

// The picture download queue: at most five downloads run at once, in the order of asking, and only those hold
// a connection. A slot is busy while its transfer runs; the node collects the outcome once the picture has
// been checked. A transfer from a host that trickles or stalls, slow against its even share of what the link
// carries, gives its slot to the next picture that waits when that is worth what it costs: its connection is
// let go, and it goes on from where it was when its turn comes again. One whose host offers no ranges would
// start over, and weighs that too: it gives its slot up only to a picture not yet tried, while the link has
// room and while it has brought little, elsewhere only when its slot leaves more unused than what it brought,
// or when nothing came in its turn, as it would start over anyway; taken up again, it would take the link for
// what it brought once more, and waits for its turn until the link has been found to have room or only such
// ones run. One that goes on where it stopped waits likewise once the link was found full, as all it brings
// then is taken from those that run. One whose host sends nothing, not having answered yet or between
// attempts, takes nothing of the link and keeps its slot unless the link has room. A host that has not
// answered yet may be slow to connect: each turn that ends before it answers makes its next one wait twice as
// long, and until it answers its picture waits as one not yet tried. When the transfers that run are all
// alike and take little, the queue finds out whether their hosts or the link holds them back, by letting one
// slot rest for a turn: on a link that is slow for every host the others take up what it left, and for some
// seconds, or until the link's rate changes, nothing is set aside: the pictures come in the order of asking.
// Once the link was found full, only a slot whose rest costs nothing rests again; no transfer rests whose
// attempt has brought no more than the low-speed limit, as the pause would count it against its download;
// and none that would start over and at its own rate ends within the turn, which frees its slot by itself.
// Every screen change empties the queue.
class SpriteUrlNodeManger {
public:
    using Requester = const SpriteUrlNode*;  // an identity only; a node withdraws before it goes
    using Start = std::function<platform::http::Request(const std::string& url)>;

    // A turn of a slot, and what a transfer is judged by at its end while others wait. One that took less
    // than a fair part (a head of tens of kilobytes in a few seconds) gives its slot up if the link was found
    // to have room for more than the transfers took, or if what it left unused of its even share of what the
    // link carried over the turn, among the transfers whose hosts send, is more than giving the slot up
    // costs: that share until two bodies begin to come. On a full link shared by good hosts each takes about
    // its share, and none is set aside; what the link carried before, faster or slower, does not count.
    static constexpr std::chrono::milliseconds kTurn{1000};
    static constexpr std::size_t kFairBytesPerTurn = 8 << 10;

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
        platform::http::Asking asking;  // while the node waits for the picture
        bool responded = false;
        std::optional<platform::textures::Decoded> imageData;
        platform::http::Request request;  // once started; paused while it waits for its next turn
        bool started = false;
        std::chrono::steady_clock::time_point turnStart;
        std::size_t bytesAtTurnStart = 0;
        std::chrono::steady_clock::time_point runStart;  // since it last started or went on
        std::size_t bytesAtRunStart = 0;
        // Its turn began before its host answered; how long such a turn waits for the answer, twice its last
        // turn that ended before the host answered; its host has answered it.
        bool awaitsAnswer = false;
        std::chrono::steady_clock::duration answerWait{};
        bool wasAnswered = false;
        // It was set aside, its host slow; its host offers no ranges, and it was set aside once nothing came:
        // it starts over when taken up.
        bool setAside = false;
        bool fellSilent = false;
        // What an even share of the link had brought each transfer that sends when its turn began; what had
        // arrived when more last came, and when.
        double shareAtTurnStart = 0;
        std::size_t lastArrived = 0;
        std::chrono::steady_clock::time_point lastBrought;
        // When it last started or went on, what had arrived then, and whether more has come since; and when
        // the attempt under way is counted from, by the transfer: its start, or the end of the one before.
        std::chrono::steady_clock::time_point takenUp;
        std::chrono::steady_clock::time_point attemptFrom;
        std::size_t bytesAtTakeUp = 0;
        bool bringing = false;
    };

    // What the link was found to be, by the rate of all the picture transfers together in bytes a turn.
    struct Finding {
        double bytesPerTurn = 0;
        std::chrono::steady_clock::time_point when;
    };
    // A slot left to rest for a turn, and what the transfers took before.
    struct Trial {
        std::chrono::steady_clock::time_point start;
        std::size_t linkBytesAtStart = 0;
        double bytesPerTurnBefore = 0;
        double restingBytesPerTurn = 0;  // what the transfer that gave up its slot took
        Requester resting = nullptr;
        std::size_t running = 0;  // the transfers that went on meanwhile
    };

    void update();
    void noteWhatArrived(std::chrono::steady_clock::time_point now);
    void measureLink();
    bool isWorthSettingAside(const UrlData& entry, double took, bool broughtNothing, bool toUntried) const;
    double slotTake(const UrlData& entry) const;
    std::size_t sendingCount() const;
    double costOfGivingUp(double take) const;
    static bool isUntried(const UrlData& entry);
    bool isFreeToTakeUp(const UrlData& entry) const;
    static bool isCheapToLose(const platform::http::Request& request);
    bool linkHasRoom() const;
    void forgetChangedLink();
    void noteAnswers();
    void yieldSlowTransfers();
    std::chrono::steady_clock::duration turnOf(const UrlData& entry) const;
    bool isTrialDue() const;
    bool anyResumableRuns() const;
    static double runRate(const UrlData& entry, std::chrono::steady_clock::time_point now);
    static bool isAttemptEnough(const UrlData& entry, std::chrono::steady_clock::time_point now);
    static bool endsWithinATurn(const UrlData& entry, std::chrono::steady_clock::time_point now);
    UrlData* cheapestToRest();
    void startTrial(UrlData* resting);
    void endTrial();
    std::size_t runningCount() const;
    UrlData* inFlight(Requester node);
    void clearRequesting() { inFlight_.clear(); }
    void clearWaitRequest();

    platform::Subscription screenChanges_;
    // What the picture transfers took together over the last turn, measured in each frame while any runs, and
    // the most of that lately, which falls by a quarter in each turn.
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::size_t>> linkSamples_;
    double linkBytesPerTurn_ = 0;
    double mostLinkBytesPerTurn_ = 0;
    // What the link carried, shared evenly among the transfers whose hosts send, from frame to frame: what a
    // slot of the link brought each of them.
    double shareBytes_ = 0;
    std::size_t lastLinkBytes_ = 0;
    std::chrono::steady_clock::time_point lastMeasure_;
    // The link carried no more at this rate when a slot rested: it is what holds the transfers back.
    std::optional<Finding> linkIsFull_;
    // The same, kept until the link's rate changes or it is found to have room: while it holds, a transfer
    // that would start over is not set aside to try the link again.
    std::optional<Finding> lastFull_;
    // The link carried less at this rate when a slot rested: the hosts held the transfers back.
    std::optional<Finding> linkHasRoom_;
    std::optional<Trial> trial_;
    // The last waits, of as many as run at once, from a transfer's start or its going on until its body began
    // to come again.
    std::deque<std::chrono::steady_clock::duration> bodyWaits_;
    std::deque<UrlData> waiting_;
    std::map<Requester, UrlData> inFlight_;
};
