// How the tracker turns each parameter of a record into text.

#include "Classes/Engine/Tracking/BehaviorTable.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Platform/Base/Log.h"

namespace {

using Param = BehaviorParam;

// Stands in until setSubject is called, so that valueOf needs no null check. Records rendered with
// it carry user id 0, the address "unknown" and "0person" for the seats.
class NoSubject : public TrackSubject {
    std::int64_t userId() const override { return 0; }
    std::string userAddress() const override { return {}; }
    std::int64_t roomId() const override { return 0; }
    int roomSeats() const override { return 0; }
};

const NoSubject noSubject;
// Not owned and never null; one subject serves the whole process.
const TrackSubject* subject = &noSubject;

TrackValue callersValue(const TrackMap& values, Param param) {
    const auto found = values.find(mapKeyOf(param));
    return found != values.end() ? found->second : TrackValue();
}

template <class Enum>
bool is(const TrackValue& value, Enum enumerator) {
    // Compares numbers only, so a value passed as the text "2" matches an enumerator whose value
    // is 2.
    return value.asInt() == static_cast<std::int64_t>(enumerator);
}

// The parameter whose text is sent in place of a word for this value.
std::optional<Param> standInFor(Param param, const TrackValue& value) {
    if (param == Param::SitSucceeded && value.asBool()) return Param::ChipsCarried;
    if (param == Param::FindPlayerPlace && is(value, FindPlayerPlace::Table)) return Param::RoomId;
    if (param == Param::SearchResult && is(value, tracking::SearchResult::Answered))
        return Param::SearchedNumber;
    if (param == Param::GiftSource && is(value, tracking::GiftSource::Player)) return Param::GiftSender;
    return std::nullopt;
}

}  // namespace

void TrackSystem::setSubject(const TrackSubject* newSubject) {
    subject = newSubject ? newSubject : &noSubject;
}

std::string TrackSystem::makeBehaviorStr(const TrackMap& values, Param param) {
    if (!platform::expect(param >= Param::GameVersion && param <= Param::ErrorKind, "Parameter error!")) {
        return "error";
    }
    const TrackValue value = valueOf(values, param);
    applySideEffect(param, value);

    if (const auto standIn = standInFor(param, value)) return valueOf(values, *standIn).asString();
    // This is the id from setUserID, not the subject's, so it has to be set before the login is
    // recorded.
    if (param == Param::LoginResult && is(value, tracking::LoginResult::Succeeded))
        return std::to_string(userId_);
    // The wall's own type names the place: type 0 gives "recommendplayer" and so
    // "recommendplayerui".
    if (param == Param::FindPlayerPlace && is(value, FindPlayerPlace::PlayerWall)) {
        return makeBehaviorStr(values, Param::PlayerWallType) + "ui";
    }
    // A missing caller's value counts as 0, so a parameter with a list gets its first word, while
    // one without a list gets an empty text.
    return wordFor(param, value.asInt()).value_or(value.asString());
}

// loggedIn_ changes only here, and decides whether a later "error" record carries the user's id or
// "notlogin". Any SitType, whatever its value, clears playing_.
void TrackSystem::applySideEffect(Param param, const TrackValue& value) {
    if (param == Param::LoginResult && is(value, tracking::LoginResult::Succeeded)) loggedIn_ = true;
    if (param == Param::LogoutSucceeded && value.asBool()) loggedIn_ = false;
    if (param == Param::SitType) playing_ = false;
}

// Parameters named in the switch, except the truth values at its end, come from the tracker or the
// subject, and a caller's value for them is ignored. SeatNumber, for one, is what setSeatNum last
// stored.
TrackValue TrackSystem::valueOf(const TrackMap& values, Param param) const {
    switch (param) {
        case Param::GameVersion: return gameVersion_;
        case Param::DeviceId: return deviceId_;
        case Param::Channel: return "empty";
        case Param::DeviceType: return deviceType_;

        case Param::LoginPlace: return autoLogin_ ? LoginPlace::Account : loginPlace_;
        case Param::AutoLogin: return autoLogin_;
        // Milliseconds since loginBegin, which therefore has to run before the login is recorded.
        // BuyDuration depends on buyBegin in the same way.
        case Param::LoginDuration: return makeCurrentTime() - loginStart_;
        case Param::UserId: return subject->userId();
        case Param::UserIdIfLoggedIn: return loggedIn_ ? TrackValue(subject->userId()) : "notlogin";
        case Param::UserAddress:
            return subject->userAddress().empty() ? kUnknownWord : subject->userAddress();
        case Param::BindEmail: return bindEmail_;
        case Param::RetrieveEmail: return retrieveEmail_;

        case Param::RoomId: return subject->roomId();
        case Param::RoomSeats: return std::to_string(subject->roomSeats()) + "person";
        case Param::InRoomType: return inRoomType_;
        case Param::SeatNumber: return seat_;
        case Param::SitType: return sitType_;
        // The count itself is the index into the Street words, so 3 cards read as "flop".
        case Param::Street: return publicCardCount_;
        case Param::HandCards: return handCards_;
        case Param::PublicCards: return publicCards_;
        case Param::PokerType: return pokerType_;

        case Param::FindPlayerPlace: return findPlayerPlace_;
        case Param::IsFriend: return isFriend_;
        case Param::PlayerWallType: return playerWallType_;
        case Param::SearchWord: return searchWord_;

        case Param::InShopPlace: return inShopPlace_;
        case Param::GoodsId: return goodsId_;
        case Param::BuyDuration: return makeCurrentTime() - buyStart_;

        // Reduced to a truth value to fit a list of two words: a caller's 5 becomes 1 and picks
        // the second word instead of "unknown".
        case Param::LogoutVoluntary:
        case Param::LogoutSucceeded:
        case Param::RoomEntered:
        case Param::SoundOn:
        case Param::Blocked:
        case Param::BuySucceeded:
        case Param::ShowsNineSeats:
        case Param::ShowsFiveSeats:
        case Param::ShowsFullRooms:
        case Param::ShowsEmptyRooms: return callersValue(values, param).asBool();

        default: return callersValue(values, param);
    }
}
