#pragma once

// The vocabulary of behaviour tracking. The numbers are the tracking service's codes.

enum class Behavior {
    Login = 0,
    Bind,
    Logout,
    GetBackCode,
    InRoom,
    OutRoom,
    Sit,
    Stand,
    Silence,
    GameChoice,
    GameResult = 10,
    LeaveGame,
    QuestReward,
    VoiceChat,
    WordChat,
    PersonalEmoji,
    InteractiveEmoji,
    PlayerInfo,
    AddFriend,
    GiveChips,
    BlockPlayer = 20,
    ReportPortrait,
    TakeStatistics,
    SeeBigPhoto,
    DoingPhoto,
    InviterFriend,
    ShopOpen,
    ShopInfo,
    ShopBuy,
    LevelUpReward,
    ItemDrop = 30,
    AchievementReward,
    LoginReward,
    CheckPlayers,
    CheckRanking,
    SearchPlayer,
    FriendMotion,
    DeleteFriend,
    MessageFriend,
    MessageDetail,
    MessageGift = 40,
    Announcement,
    ChangeName,
    PersonalMotion,
    PersonalPhoto,
    ExchangeItem,
    EditQuickWord,
    EditQuickVoice,
    RoomDisplayOption,
    Error,
    NewDevice = 50,
};

// A caller supplies the parameters that have a type beside them; the tracker knows the others.
enum class BehaviorParam {
    GameVersion = 0,
    DeviceId = 1,
    Channel = 2,
    DeviceType = 3,
    UserAge = 4,  // tracking::UserAge
    LoginPlace = 5,
    AutoLogin = 6,
    LoginResult = 7,  // tracking::LoginResult
    LoginDuration = 8,
    UserId = 9,
    UserAddress = 10,
    BindEmail = 11,
    BindResult = 12,       // tracking::BindResult
    LogoutVoluntary = 13,  // bool
    LogoutSucceeded = 14,  // bool
    RetrieveEmail = 15,
    RetrieveResult = 16,  // tracking::RetrieveResult
    RoomId = 17,
    RoomSeats = 18,
    InRoomType = 19,
    RoomEntered = 20,  // bool
    SeatNumber = 21,
    SitType = 22,
    SitSucceeded = 23,  // bool; true needs ChipsCarried
    StandReason = 24,   // tracking::StandReason
    SoundOn = 25,       // bool
    Street = 26,
    Choice = 27,       // tracking::Choice
    ChoiceChips = 28,  // number
    HandCards = 29,
    PokerType = 30,
    HandResult = 31,  // tracking::HandResult
    ChipsWon = 32,    // number
    Percentage = 33,  // number
    Experience = 34,  // number
    PublicCards = 35,
    HadFolded = 36,           // bool
    TaskId = 37,              // number
    ItemId = 38,              // number
    Amount = 39,              // number
    VoiceKind = 40,           // tracking::VoiceKind
    VoiceDuration = 41,       // number
    IsQuickText = 42,         // bool
    TextLength = 43,          // number
    ChatEmojiId = 44,         // number
    InteractiveEmojiId = 45,  // number
    PlayerId = 46,            // number
    FindPlayerPlace = 47,
    IsFriend = 48,
    InfoTab = 49,      // tracking::InfoTab
    GiftButton = 50,   // number
    Blocked = 51,      // bool
    PhotoAction = 52,  // tracking::PhotoAction
    InShopPlace = 53,
    GoodsId = 54,
    BuySucceeded = 55,  // bool
    BuyDuration = 56,
    OldLevel = 57,       // number
    NewLevel = 58,       // number
    AchievementId = 59,  // number
    AwardDay = 60,       // number
    PlayerWallType = 61,
    RankingKind = 62,  // tracking::RankingKind
    SearchWord = 63,
    SearchResult = 64,      // tracking::SearchResult; Answered needs SearchedNumber
    FriendAction = 65,      // tracking::FriendAction
    RequestAnswer = 66,     // tracking::RequestAnswer
    GiftSource = 67,        // tracking::GiftSource; Player needs GiftSender
    NoticeKind = 68,        // tracking::NoticeKind
    NameResult = 69,        // tracking::NameResult
    ProfileAction = 70,     // tracking::ProfileAction
    OwnPhotoAction = 71,    // tracking::OwnPhotoAction
    QuickVoiceAction = 72,  // tracking::QuickVoiceAction
    ShowsNineSeats = 73,    // bool
    ShowsFiveSeats = 74,    // bool
    ShowsFullRooms = 75,    // bool
    ShowsEmptyRooms = 76,   // bool
    UserIdIfLoggedIn = 77,
    ErrorKind = 78,  // tracking::ErrorKind

    // The second values of three parameters, under the map keys "23Ex", "64Ex" and "67Ex".
    Ex = 100,
    ChipsCarried = Ex + SitSucceeded,    // number
    SearchedNumber = Ex + SearchResult,  // number
    GiftSender = Ex + GiftSource,        // number or text
};

// The facts that screens tell the tracker ahead of a record.
enum class LoginPlace { Facebook, Account, Guest };
enum class InRoomType { QuickStart, FromLobby, FollowFriend, FullTips };
enum class SitType { AutoSit, ManualSit, AutoTake };
enum class PlayerWallType { Recommended, Nearby, Active };
enum class FindPlayerPlace {
    PlayerWall,
    FriendNewPhoto,
    FriendUpdate,
    FriendOnline,
    FriendActive,
    Search,
    Table
};
enum class InShopPlace {
    Lobby,
    Table,
    SitDown,
    VoiceItem,
    ExpressionItem,
    TrueEyeItem,
    FriendLimit,
    Mailbox
};
enum class PokerInRoomType { Banker, Player, Visitor };

// The values that callers pass with a record, each list numbered from 0.
namespace tracking {

enum class UserAge { New, Old, Unknown };
enum class LoginResult { Succeeded, LoginFailed, RegisterFailed };
enum class BindResult { Bound, EmailTaken };
enum class RetrieveResult { Sent, InvalidAddress };
enum class StandReason { Manual, TimeOver, Lost };
enum class Choice { Fold, Check, Call, Raise, AllIn };
enum class HandResult { Fold, WinWithoutShow, Win, Lose };
enum class VoiceKind { Public, Personal, Replay, Quick };
enum class InfoTab { Main, Photos, Statistics, Achievements };
enum class PhotoAction { Praise, Comment, Report };
enum class RankingKind { TotalChips, WinOddsToday, WinChipsToday, WinGamesToday, ActivityToday };
enum class SearchResult { TooShort, TooLong, IllegalCharacter, Answered };
enum class FriendAction { Follow, FreeChips };
enum class RequestAnswer { Agree, Delete };
enum class GiftSource { System, Player };
enum class NoticeKind { Announcement, Activity };
enum class NameResult { TooShort, TooLong, IllegalCharacter, SameName, Success };
enum class ProfileAction { Info, Items, QuickWords, QuickVoices, Statistics, ChangeSex, ChangeSignature };
enum class OwnPhotoAction { Upload, OpenBig, Delete, Comment };
enum class QuickVoiceAction { Record, Replay, Delete, EditTitle };
enum class ErrorKind { TimeOver, NetworkBroken };

}  // namespace tracking
