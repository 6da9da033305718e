/*
 * Turns behaviour and parameter codes into the names, layouts and words of tracking records. One
 * table gives each behaviour its name, the number of common parameters it opens with and the
 * parameters that follow; another turns small numbers into words. The tracker fetches the name and
 * the parameter list of a behaviour, then renders the parameters one by one and asks wordFor for a
 * word where a value has one. Rows and words are found by position alone, so their order has to
 * agree with the enumerators and numbers that index them.
 */
#include "Classes/Engine/Tracking/BehaviorTable.h"

#include <array>
#include <map>

namespace {

// Every record starts with the first four, six, seven or eight of these.
constexpr std::array kCommonParams{
    BehaviorParam::GameVersion, BehaviorParam::DeviceId,    BehaviorParam::Channel, BehaviorParam::DeviceType,
    BehaviorParam::UserId,      BehaviorParam::UserAddress, BehaviorParam::RoomId,  BehaviorParam::RoomSeats};
// Each enumerator is the length of a prefix of kCommonParams. kDevice stops after DeviceType,
// kUser adds UserId and UserAddress, kRoom adds RoomId, and kTable takes RoomSeats too. Reordering
// the array therefore changes what records of every kind contain.
enum Start { kDevice = 4, kUser = 6, kRoom = 7, kTable = 8 };

// The order of rest decides which "p" member a parameter fills. For "sit" the common prefix takes
// p1 to p8, so SeatNumber is p9, SitType p10 and SitSucceeded p11. A parameter inserted in the
// middle renumbers those after it.
struct Row {
    const char* name;
    Start start;
    std::vector<BehaviorParam> rest;
};

// In the order of the Behavior codes.
const std::vector<Row>& rows() {
    using enum BehaviorParam;
    // Built on the first call and deliberately never freed, so no destructor runs at exit and a
    // late record still finds its row. A new behaviour needs its row at the position of its
    // enumerator; anywhere else it shifts the names and parameters of the rows behind it.
    static const auto& table = *new std::vector<Row>{
        {"login", kDevice, {UserAge, LoginPlace, AutoLogin, LoginResult, LoginDuration}},
        {"bind", kUser, {BindEmail, BindResult}},
        {"logout", kDevice, {LoginPlace, UserId, UserAddress, LogoutVoluntary, LogoutSucceeded}},
        {"getbackcode", kDevice, {RetrieveEmail, RetrieveResult}},
        {"inroom", kTable, {InRoomType, RoomEntered}},
        {"outroom", kTable, {}},
        {"sit", kTable, {SeatNumber, SitType, SitSucceeded}},
        {"stand", kTable, {SeatNumber, StandReason}},
        {"silence", kTable, {SoundOn}},
        {"gamechoice", kTable, {SeatNumber, Street, Choice, ChoiceChips, HandCards, PokerType}},
        {"gameresult",
         kTable,
         {SeatNumber, Street, HandResult, ChipsWon, Percentage, Experience, HandCards, PublicCards,
          PokerType}},
        {"leavegame", kTable, {SeatNumber, Street, HadFolded}},
        {"questreward", kRoom, {TaskId, ItemId, Amount}},
        {"voicechat", kRoom, {VoiceKind, VoiceDuration}},
        {"wordchat", kRoom, {IsQuickText, TextLength}},
        {"personalemoji", kRoom, {ChatEmojiId}},
        {"interactiveemoji", kRoom, {InteractiveEmojiId, PlayerId}},
        {"playerinfo", kUser, {FindPlayerPlace, PlayerId, IsFriend, InfoTab}},
        {"addfriend", kUser, {FindPlayerPlace, PlayerId}},
        {"givechips", kTable, {PlayerId, IsFriend, GiftButton}},
        {"blockplayer", kTable, {PlayerId, IsFriend, Blocked}},
        {"reportportrait", kUser, {FindPlayerPlace, PlayerId, IsFriend}},
        {"takestatistics", kUser, {FindPlayerPlace, PlayerId, IsFriend}},
        {"seebigphoto", kUser, {FindPlayerPlace, PlayerId, IsFriend}},
        {"doingphoto", kUser, {FindPlayerPlace, PlayerId, IsFriend, PhotoAction}},
        {"inviterfriend", kUser, {UserAddress, PlayerId}},
        {"shopopen", kUser, {InShopPlace}},
        {"shopinfo", kUser, {InShopPlace, GoodsId}},
        {"shopbuy", kUser, {InShopPlace, GoodsId, BuySucceeded, BuyDuration}},
        {"levelupreward", kTable, {OldLevel, NewLevel, ItemId, Amount}},
        {"itemdrop", kTable, {ItemId, Amount}},
        {"achievementreward", kUser, {AchievementId, ItemId, Amount}},
        {"loginreward", kUser, {AwardDay, ItemId, Amount}},
        {"checkplayers", kUser, {PlayerWallType}},
        {"checkranking", kUser, {RankingKind}},
        {"searchplayer", kUser, {SearchWord, SearchResult}},
        {"friendmotion", kUser, {PlayerId, FriendAction}},
        {"deletefriend", kUser, {PlayerId}},
        {"messagefriend", kUser, {PlayerId, RequestAnswer}},
        {"messagedetail", kUser, {}},
        {"messagegift", kUser, {GiftSource, ItemId, Amount}},
        {"announcement", kUser, {NoticeKind}},
        {"changename", kUser, {NameResult}},
        {"personalmotion", kUser, {ProfileAction}},
        {"personalphoto", kUser, {OwnPhotoAction}},
        {"exchangeitem", kUser, {ItemId, Amount}},
        {"editquickword", kUser, {TextLength}},
        {"editquickvoice", kUser, {QuickVoiceAction, VoiceDuration}},
        {"roomdisplayoption", kUser, {ShowsNineSeats, ShowsFiveSeats, ShowsFullRooms, ShowsEmptyRooms}},
        {"error", kDevice, {UserIdIfLoggedIn, ErrorKind}},
        {"newDevice", kDevice, {}},
    };
    return table;
}

}  // namespace

// at() throws std::out_of_range for a code beyond the last row, and a negative code turns into a
// huge index with the same result. addTrackData checks the range before it calls this.
std::string BehaviorNameTable(Behavior behavior) {
    return rows().at(static_cast<std::size_t>(behavior)).name;
}

// Joins the common prefix and the row's own parameters. For "bind" that is six common ones
// followed by BindEmail and BindResult, eight in all, which the tracker numbers p1 to p8. Throws
// for an unknown code, as the name lookup does.
std::vector<BehaviorParam> BehaviorParamTable(Behavior behavior) {
    const Row& row = rows().at(static_cast<std::size_t>(behavior));
    // The end iterator stays within the array because no Start value exceeds its eight elements.
    std::vector<BehaviorParam> params(kCommonParams.begin(), kCommonParams.begin() + row.start);
    params.insert(params.end(), row.rest.begin(), row.rest.end());
    return params;
}

// Finds the parameter's list first, then uses the value as an index into it. Street is indexed by
// the number of public cards: 0 gives "perflop", 3 "flop", 4 "turn" and 5 "river". The null
// entries at 1 and 2 hold the places of counts without a word, so that the later words keep their
// index.
std::optional<std::string> wordFor(BehaviorParam param, std::int64_t value) {
    using enum BehaviorParam;
    // Each list is indexed by the value; a truth value counts as 0 or 1.
    static const auto& table = *new std::map<BehaviorParam, std::vector<const char*>>{
        {UserAge, {"newuser", "olduser", "unknown"}},
        {LoginPlace, {"facebook", "account", "guest"}},
        {AutoLogin, {"noauto", "auto"}},
        {LoginResult, {nullptr, "loginfailed", "registerfailed"}},
        {BindResult, {"binded", "reduplicatedemail"}},
        {LogoutVoluntary, {"reduplicatedaccount", "voluntary"}},
        {LogoutSucceeded, {"failed", "successful"}},
        {RetrieveResult, {"sendemail", "invalidaddress"}},
        {InRoomType, {"quickstart", "fromlobby", "followfriend", "fulltips"}},
        {RoomEntered, {"roomfull", "enter"}},
        {SitType, {"autosit", "manualsit", "autotake"}},
        {SitSucceeded, {"havepeople"}},
        {StandReason, {"manualstand", "timeover", "losestand"}},
        {SoundOn, {"closesound", "opensound"}},
        {Street, {"perflop", nullptr, nullptr, "flop", "turn", "river"}},
        {Choice, {"fold", "check", "call", "raise", "allin"}},
        {HandResult, {"fold", "winwithoutshow", "win", "lose"}},
        {HadFolded, {"playing", "hasfold"}},
        {VoiceKind, {"publicvoice", "personalvoice", "replayvoice", "quickvoice"}},
        {IsQuickText, {"manualword", "quickword"}},
        {FindPlayerPlace,
         {nullptr, "friendnewphotoui", "friendupdateui", "friendonlineui", "friendactiveui", "searchui"}},
        {IsFriend, {"notfriend", "beenfriend"}},
        {InfoTab, {"maininfo", "playerphoto", "statistics", "achievement"}},
        {Blocked, {"unblock", "block"}},
        {PhotoAction, {"praise", "comment", "reportphoto"}},
        {InShopPlace,
         {"mainui", "playtableui", "sitdownui", "voicetipsui", "emojitipsui", "trueeyetipsui",
          "addfriendtipsui", "agreefriendtipsui"}},
        {BuySucceeded, {"failed", "successful"}},
        {PlayerWallType, {"recommendplayer", "nearplayer", "activeplayer"}},
        {RankingKind, {"totalchips", "winoddstoday", "winchipstoday", "wingamestoday", "activitytoday"}},
        {SearchResult, {"tooshort", "toolong", "illegalcharacter"}},
        {FriendAction, {"followfriend", "freechips"}},
        {RequestAnswer, {"agree", "delete"}},
        {GiftSource, {"system"}},
        {NoticeKind, {"system", "activity"}},
        {NameResult, {"tooshort", "toolong", "illegalcharacter", "samename", "success"}},
        {ProfileAction,
         {"personalinfo", "itemlist", "quickword", "quickvoice", "statistics", "changesex",
          "changesignature"}},
        {OwnPhotoAction, {"updatenewphoto", "openbigphoto", "deletephoto", "comment"}},
        {QuickVoiceAction, {"recordnew", "replay", "delete", "edittitle"}},
        {ShowsNineSeats, {"9peopleoff", "9peopleon"}},
        {ShowsFiveSeats, {"5peopleoff", "5peopleon"}},
        {ShowsFullRooms, {"fullroomoff", "fullroomon"}},
        {ShowsEmptyRooms, {"emptyroomoff", "emptyroomon"}},
        {ErrorKind, {"timeover", "networkbroken"}},
    };
    const auto words = table.find(param);
    // A parameter without a list, such as RoomId or HandCards, is no error: the empty result tells
    // makeBehaviorStr to send the value's own text.
    if (words == table.end()) return std::nullopt;
    // The bounds have to be tested before the element is read, and the null test keeps a gap from
    // reaching std::string, which must not be built from a null pointer. std::ssize is signed, so
    // a negative value is compared as it is.
    const bool isListed = value >= 0 && value < std::ssize(words->second) && words->second[value];
    return isListed ? words->second[value] : kUnknownWord;
}

// Codes from Ex upwards mark second values: if Ex were 100, code 23 would give "23" and code 123
// "23Ex". track writes its keys with this function and callersValue reads with it, so a change
// here has to suit callers that fill a TrackMap by hand as well.
std::string mapKeyOf(BehaviorParam param) {
    const int code = static_cast<int>(param);
    const int firstEx = static_cast<int>(BehaviorParam::Ex);
    return code < firstEx ? std::to_string(code) : std::to_string(code - firstEx) + "Ex";
}
