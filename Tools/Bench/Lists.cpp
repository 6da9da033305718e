// The rows of long lists: what a frame costs as a list grows.

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes/AppDelegate.h"
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/Json/Object.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Profile/Photos/ImgNode.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Widgets/ListView.h"
#include "Tools/Bench/Rows.h"

using namespace platform;

namespace bench {

namespace {

// One answer that serves two requests: the friends are read from "frd" and the board from "ranks",
// so each row carries the field names of both.
Json::Value longList(int length) {
    Json::Value rows(Json::arrayValue);
    for (int i = 1; i <= length; ++i) {
        Json::Value& row = rows.append({});
        row["idBgt"] = row["playerID"] = row["ranking"] = row["rankingData"] = i;
        row["PlayerName"] = row["playerName"] = "Player " + std::to_string(i);
    }
    Json::Value result;
    result["frd"] = result["ranks"] = rows;
    result["frdCount"] = result["maxFrd"] = length;
    result["type"] = 1;
    result["func"] = "find_frd_img";
    return result;
}

// How much more a frame costs with 200 rows than with 20, after paging towards the end.
double growthOfList(FrameMeter& meter, const char* button, const char* request, Vec2 swipe) {
    constexpr int kSwipes = 40;
    Play& play = meter.play();
    const auto frameCost = [&](int length) {
        // The answer has to be in place before the tap, which makes the client ask for the list.
        play.server.answerNext(request, longList(length));
        play.tap(button);
        play.settle();
        for (int i = 0; i < kSwipes; ++i)
            play.dragFrom(AppDelegate::kDesignSize.center() - swipe / 2, swipe), play.sleep(1);
        // Only half a second after the last swipe is measured, so opening and paging do not count,
        // and the median leaves out single slow frames.
        const Frames frames = meter.measure([&] { play.sleep(0.5); });
        backToLobby(play);
        return frames.percentile(&FrameCost::cpuMs, 50);
    };
    // The short list is the divisor: 2 means that ten times the rows double a frame's cost.
    const double shortList = frameCost(20);
    return frameCost(200) / shortList;
}

// The rows' titles and the printed lines say 1,000 outright, so they have to change together with
// this limit.
constexpr int kLongestList = static_cast<int>(wire::kMostEntries);
constexpr int kPhoto = 900;

// A run of consecutive code points, from the first one on, that textOf() goes round in.
struct Script {
    const char* name;
    char32_t first;
    char32_t characters;
};
constexpr Script kIdeographs{"ideographs", U'\u4E00', 20'000};
constexpr Script kThai{"Thai", U'\u0E01', 46};

// The entry's text, of characters that differ from those of the entries before it as far as the script has
// them.
std::string textOf(const Script& script, int entry, std::size_t length) {
    std::string text;
    // Each entry goes on where the one before it stopped, and starts again at the end of the
    // script. In Thai with a length of 60, entry 1 begins at 60 % 46 = 14, the character U+0E0F.
    // The entry must not be negative, since it is multiplied as an unsigned number.
    for (std::size_t i = 0; i < length; ++i)
        utf8::append(text, script.first + (entry * length + i) % script.characters);
    return text;
}

// One list as costOfList() takes it: fill prepares the answer, open leads the client to the
// screen, and then the view is swiped. The request serves to check that the client really asked.
struct LongList {
    using Fill = std::function<void(Play&, const Script&)>;
    std::string name;
    std::string request;  // that brings the list
    Fill fill;            // what the server answers
    std::function<void(Play&)> open;
    std::string view;  // which is swiped through; none for the screen's middle
    Vec2 swipe;
    // If false, listRows() measures the list once, and the printed line names no script.
    bool hasTextsFromOutside = true;  // else it is the same in every script
};

// The user's mail as it was, again once the list has been measured or its steps failed.
class KeptMail {
public:
    // Needed because the mails' fill overwrites the user's own mail, where the other lists only
    // queue an answer. It keeps a reference to the play and must go first.
    explicit KeptMail(Play& play) : play_(play), mail_(play.server.user().mail) {}
    KeptMail(const KeptMail&) = delete;
    KeptMail& operator=(const KeptMail&) = delete;
    ~KeptMail() { play_.server.user().mail = mail_; }

private:
    Play& play_;
    std::vector<practice::Mail> mail_;
};

struct ListCost {
    double worstMs = 0;
    double growthMegabytes = 0;  // of the resident peak, the server's copy of the list included
};

// Opens the list and swipes through it. The row fails unless the list is asked for and read with the link
// kept.
ListCost costOfList(FrameMeter& meter, const LongList& list, const Script& script) {
    constexpr int kSwipes = 12;
    Play& play = meter.play();
    const KeptMail keptMail(play);
    // Counted before opening, so that an earlier request of the same name cannot pass for this
    // one.
    const std::size_t asked = play.server.received(list.request).size();
    list.fill(play, script);
    malloc_trim(0);  // what the lists before this one left free would hide what this one takes
    // Brings the peak down to what is held now, so that the difference taken after the swipes is
    // growth of this list and not an older, higher peak.
    resetPeakMemory();
    const double before = ownPeakMegabytes();
    const Frames frames = meter.measure([&] {
        list.open(play);
        play.sleep(1.5);
        for (int i = 0; i < kSwipes; ++i) {
            // Looked up anew for each swipe, as the view exists only once the list is open. The
            // swipe is centred on it: {0, 300} starts 150 below the middle and ends 150 above.
            const Vec2 middle = list.view.empty() ? AppDelegate::kDesignSize.center()
                                                  : play.node(list.view).boxInWorld().center();
            play.dragFrom(middle - list.swipe / 2, list.swipe);
            play.sleep(0.5);
        }
    });
    // Read before going back to the lobby, whose own loading could raise the peak.
    const double growth = ownPeakMegabytes() - before;
    // A list that was never asked for, or that cost the link, would look cheap; this must be
    // checked while its screen is still open.
    const bool kept = OnlineConnection::getInstance()->get_state() == ConnectState::Connected &&
                      play.server.received(list.request).size() > asked;
    backToLobby(play);
    // Thrown only after the return to the lobby, so that whatever is measured next starts from
    // there. The mail is put back as the exception leaves.
    if (!kept)
        throw std::runtime_error("the " + list.name + " in " + script.name +
                                 " were not read with the link kept");
    return {frames.percentile(&FrameCost::cpuMs, 100), growth};
}

void answerWithList(Play& play, const char* request, const char* key, const Json::Value& entries) {
    Json::Value result(Json::objectValue);
    result[key] = entries;
    play.server.answerNext(request, result);
}

// The answer of longList(), whose players' names are as long as show.
LongList::Fill withLongNames(const char* request, const char* list, const char* name) {
    // Captures by value, as the function is called long after this one has returned. Only the
    // pointers are copied, so the strings must last as long, as literals do.
    return [=](Play& play, const Script& script) {
        Json::Value result = longList(kLongestList);
        // Replaces the names under the one key that this request is read by; the other array keeps
        // its short ones.
        for (int i = 0; i < kLongestList; ++i) result[list][i][name] = textOf(script, i, kLongestName);
        play.server.answerNext(request, result);
    };
}

const std::vector<LongList>& longLists() {
    // Built once and kept, so the references that listRows() takes stay valid.
    static const std::vector<LongList> kLists{
        {"achievements",
         "player_achieve/1",
         [](Play& play, const Script& script) {
             Json::Value entries(Json::arrayValue);
             for (int i = 0; i < kLongestList; ++i) {
                 // The ids go round in 1001 to 1040, entry 40 having 1001 again, while progress
                 // runs from 0 to one short of the condition.
                 entries.append(json::object({{"id", 1001 + i % 40},
                                              {"desc", textOf(script, i, kLongestMessage)},
                                              {"currFinish", i},
                                              {"condition", kLongestList},
                                              {"award", 100}}));
             }
             answerWithList(play, "player_achieve/1", "achieveList", entries);
         },
         [](Play& play) { play.tap("MainScene_rongyao"); },
         "Achi_ScrollView",
         {0, 300}},
        {"mails",
         "player_announcement/1",
         [](Play& play, const Script& script) {
             std::vector<practice::Mail>& mail = play.server.user().mail;
             // A copy and not a reference, since clear() destroys the original. The mail must hold
             // a system message to copy; KeptMail brings it back for the next script.
             practice::Mail note =
                 *std::ranges::find(mail, practice::Mail::Kind::System, &practice::Mail::kind);
             mail.clear();
             // The id is also the entry number for the texts, so they start with the second block
             // of the script.
             for (note.id = 1; note.id <= kLongestList; ++note.id) {
                 note.title = textOf(script, note.id, kLongestTitle);
                 note.text = textOf(script, note.id, kLongestMessage);
                 mail.push_back(note);
             }
         },
         [](Play& play) {
             play.tap("MainScene_youjian");
             play.sleep(1);
             play.tap("Msg_bt_SysMsg");
         },
         "msg_listView",
         {0, 300}},
        {"announcements",
         "notice_list",
         [](Play& play, const Script& script) {
             constexpr std::size_t kContext = 1'000;  // as far as the longest line leaves room for
             Json::Value entries(Json::arrayValue);
             for (int i = 0; i < kLongestList; ++i) {
                 entries.append(json::object({{"title", textOf(script, i, kLongestTitle)},
                                              {"context", textOf(script, i, kContext)}}));
             }
             answerWithList(play, "notice_list", "list", entries);
         },
         [](Play& play) {
             // The cast is to a reference, so a node of another type throws here instead of giving
             // null.
             play.tapAt(dynamic_cast<ListView&>(play.node("activity_list")).item(0)->boxInWorld().center());
         },
         "Notice_listView",
         {0, 300}},
        {"goods",
         "goods_list",
         [](Play& play, const Script&) {  // whose names and prices are the game's own
             Json::Value entries(Json::arrayValue);
             // One id for all entries; they differ in quantity, while seq repeats after a hundred:
             // entries 0 and 100 both have 100.
             for (int i = 0; i < kLongestList; ++i)
                 entries.append(json::object({{"id", 401001}, {"seq", 100 + i % 100}, {"qty", i + 1}}));
             answerWithList(play, "goods_list", "items", entries);
         },
         [](Play& play) { play.tap("MainScene_shangcheng"); },
         "",
         {0, 300},
         false},
        {"comments",
         "img_details",
         [](Play& play, const Script& script) {
             Json::Value entries(Json::arrayValue);
             for (int i = 0; i < kLongestList; ++i) {
                 entries.append(json::object({{"idBgt", i + 1},
                                              {"PlayerName", textOf(script, i, kLongestName)},
                                              {"context", textOf(script, i, kLongestMessage)}}));
             }
             // The id is the one that the picture is opened with below, and the comment count
             // agrees with the entries sent.
             Json::Value result =
                 json::object({{"func", "img_details"},
                               {"base", json::object({{"id", kPhoto}, {"comment", kLongestList}})}});
             result["comments"] = entries;
             play.server.answerNext("img_details", result);
         },
         [](Play& play) {
             play.tap("MainScene_wanjia");
             play.waitScreen(SceneId::Profile);
             // No tap leads here: the picture is opened directly on the running screen, which is
             // registered as the receiver of messages first.
             Node* screen = screens().GetRunSceneLayerByID();
             ClientProtocol::getInstance()->RegisterRunMsgReceiverObj(screen);
             ImgNode::openOn(screen, "ImgDetial", kPhoto, 1);
         },
         "R_Panel/ListView",
         {0, -300}},
        {"rooms",
         "room_list",
         [](Play& play, const Script&) {  // of which a page shows what its panels hold
             Json::Value rooms(Json::arrayValue);
             // From empty to full: playerNum goes from 0 to 9, the limit, and round again.
             for (int i = 0; i < kLongestList; ++i)
                 rooms.append(json::object({{"roomID", 100 + i}, {"peopleLimit", 9}, {"playerNum", i % 10}}));
             Json::Value result = json::object({{"func", "room_list"}});
             result["rooms"] = rooms;
             play.server.answerNext("room_list", result);
         },
         [](Play& play) { play.tap("MainScene_huanzhuo"); },
         "ScrollView",
         {0, 300},
         false},
        {"friends",
         "find_frd_img",
         withLongNames("find_frd_img", "frd", "PlayerName"),
         [](Play& play) { play.tap("MainScene_haoyou"); },
         "",
         {-400, 0}},
        {"board",
         "rank_list",
         withLongNames("rank_list", "ranks", "playerName"),
         [](Play& play) { play.tap("MainScene_paihangbang"); },
         "",
         {0, 250}},
    };
    return kLists;
}

}  // namespace

void listRows(FrameMeter& meter) {
    Play& play = meter.play();
    measureRows(
        play,
        {{"worst frame opening and swiping the costliest list that is read, 1,000 of its longest entries",
          250, "ms"},
         {"the most that one adds to the resident peak, the server's copy included", 64, "MB"}},
        [&] {
            ListCost costliest;
            for (const LongList& list : longLists()) {
                // Eight lists, two of them in one script only, make 14 runs.
                for (const Script& script : {kIdeographs, kThai}) {
                    // The loop goes over copies of the scripts, so they are told apart by their
                    // first character and not by address.
                    const bool isFirst = script.first == kIdeographs.first;
                    if (!list.hasTextsFromOutside && !isFirst) continue;
                    const ListCost cost = costOfList(meter, list, script);
                    // The row gives only the maxima; these lines tell which list and script they
                    // came from.
                    std::printf("%s of 1,000%s%s: %.1f ms, %.1f MB\n", list.name.c_str(),
                                list.hasTextsFromOutside ? " in " : "",
                                list.hasTextsFromOutside ? script.name : "", cost.worstMs,
                                cost.growthMegabytes);
                    // The two maxima are taken apart, so the time and the memory may belong to
                    // different lists.
                    costliest.worstMs = std::max(costliest.worstMs, cost.worstMs);
                    costliest.growthMegabytes = std::max(costliest.growthMegabytes, cost.growthMegabytes);
                }
            }
            return std::vector<Measured>{costliest.worstMs, costliest.growthMegabytes};
        });
    measureRows(play, {{"a frame's CPU with 200 friends against 20", 2, "x"}}, [&] {
        // Friends are paged sideways and the board upwards, hence the different swipes of the two
        // rows.
        return std::vector<Measured>{growthOfList(meter, "MainScene_haoyou", "find_frd_img", {-400, 0})};
    });
    measureRows(play, {{"a frame's CPU with 200 board rows against 20", 2, "x"}}, [&] {
        const double growth = growthOfList(meter, "MainScene_paihangbang", "rank_list", {0, 250});
        backToLobby(play);
        return std::vector<Measured>{growth};
    });
}

}  // namespace bench
