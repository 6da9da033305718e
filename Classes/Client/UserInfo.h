/*
 * Keeps the user's data in one object that lives as long as the process. The session and the user
 * id are stored in currentUser(), so code that uses only that sees them as well; the other values
 * are members here or in the two base classes. The setters below only store: they check nothing,
 * save nothing to disk and tell nobody, so a caller that needs any of this does it itself.
 * IsShowGooglePlayHomePage() combines four of the values.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Client/Records/PlayStatistics.h"
#include "Classes/Client/Records/PlayerProfile.h"
#include "Classes/Engine/CurrentUser.h"

enum class LoginKind { None = 0, Guest = 1, Account = 2, Facebook = 3 };

// The logged-in user. Nothing resets it between logins: what a later reply does not carry keeps its value.
class UserInfo : public PlayerProfile, public PlayStatistics {
public:
    // Creates the object on the first call and never deletes it, so the pointer is never null and
    // may be kept.
    static UserInfo* getInstance();

    // Whether the lobby should ask the user to rate the app.
    bool IsShowGooglePlayHomePage() const;

    // The login
    const std::string& getSession() const { return currentUser().session; }
    // Changes the shared record, not a member, so every user of currentUser() sees the new session
    // at once.
    void setSession(const std::string& text) { currentUser().session = text; }
    LoginKind getType() const { return loginKind_; }
    void setType(LoginKind value) { loginKind_ = value; }
    // Refers to the member itself: a later setAccount() changes the text behind a reference that a
    // caller has kept. Copy it to hold on to the old value.
    const std::string& getAccount() const { return account_; }
    void setAccount(const std::string& text) { account_ = text; }
    const std::string& getPassword() const { return password_; }
    void setPassword(const std::string& text) { password_ = text; }
    bool getbAutoLogin() const { return autoLogin_; }
    void setbAutoLogin(bool value) { autoLogin_ = value; }
    bool getIsBind() const { return bound_; }  // a guest has been given an e-mail account
    void setIsBind(bool value) { bound_ = value; }
    const std::string& getIp() const { return host_; }  // of the game server
    // Set the port too: userServerAddress() reads both, and connectToServer() passes over an
    // address that lacks either part.
    void setIp(const std::string& text) { host_ = text; }
    const std::string& getPort() const { return port_; }
    void setPort(const std::string& text) { port_ = text; }

    // The profile
    int getUserId() const { return currentUser().id; }
    void setUserId(int value) { currentUser().id = value; }
    int getUid() const { return uid_; }  // equals getUserId() after a login
    // Stored apart from the id in currentUser(): setting one leaves the other as it was, so both
    // must be set when the user changes.
    void setUid(int value) { uid_ = value; }
    const std::string& getHeadUrl() const { return headUrl_; }
    // Does not touch the inherited head icon name, which has its own setter.
    void setHeadUrl(const std::string& text) { headUrl_ = text; }
    int getCurExp() const { return experience_; }  // within the level
    void setCurExp(int value) { experience_ = value; }
    // 0 until it is first set, so check it before dividing by it to show progress.
    int getMaxExp() const { return experienceNeeded_; }
    void setMaxExp(int value) { experienceNeeded_ = value; }
    int getUpLoadPicCnt() const { return photoCount_; }
    void setUpLoadPicCnt(int value) { photoCount_ = value; }
    int getUpLoadPicMax() const { return photoLimit_; }
    void setUpLoadPicMax(int value) { photoLimit_ = value; }
    int getGiveChipTime() const { return chipGiftsGiven_; }
    void setGiveChipTime(int value) { chipGiftsGiven_ = value; }
    int getGiveGiftTime() const { return giftsGiven_; }
    void setGiveGiftTime(int value) { giftsGiven_ = value; }

    // Tables
    int getRoomCode() const { return roomCode_; }  // the room still sat in at login, or 0
    void setRoomCode(int value) { roomCode_ = value; }
    int getInvateJoinRoomId() const { return invitationRoom_; }
    void setInvateJoinRoomId(int value) { invitationRoom_ = value; }
    int getVoiceItemNumber() const { return voiceItems_; }
    void setVoiceItemNumber(int value) { voiceItems_ = value; }

    // The lobby
    int getMsgCount() const { return unreadMessages_; }
    void setMsgCount(int value) { unreadMessages_ = value; }
    int getOnlineCnt() const { return playersOnline_; }
    void setOnlineCnt(int value) { playersOnline_ = value; }
    bool getIsObtainAlms() const { return almsDue_; }  // free chips for a broke player
    // Independent of the two values below: clearing the flag leaves the old chips and count in
    // place.
    void setIsObtainAlms(bool value) { almsDue_ = value; }
    int getAlmsNumber() const { return almsChips_; }
    void setAlmsNumber(int value) { almsChips_ = value; }
    int getAlmsTime() const { return almsCount_; }  // shown in the offer
    void setAlmsTime(int value) { almsCount_ = value; }

    // This installation
    int getLanguage() const { return language_; }
    void setLanguage(int value) { language_ = value; }
    float getGameCurVersion() const { return version_; }
    void setGameCurVersion(float value) { version_ = value; }
    int getGames() const { return handsPlayed_; }
    void setGames(int value) { handsPlayed_ = value; }
    int getLogins() const { return logins_; }
    void setLogins(int value) { logins_ = value; }
    int getInstallTime() const { return installTime_; }  // the low 32 bits of the clock, in ms
    // The value may be negative and wraps about every 49.7 days, so it means nothing by itself.
    // Subtract it from the clock and cut the result to 32 bits, as IsShowGooglePlayHomePage()
    // does.
    void setInstallTime(int value) { installTime_ = value; }
    bool getGooglePlayCommentAward() const { return ratingAwarded_; }
    void setGooglePlayCommentAward(bool value) { ratingAwarded_ = value; }

private:
    LoginKind loginKind_ = LoginKind::None;
    std::string account_;
    std::string password_;
    bool autoLogin_ = false;
    bool bound_ = false;
    std::string host_;
    std::string port_;

    int uid_ = 0;
    std::string headUrl_;
    int experience_ = 0;
    int experienceNeeded_ = 0;
    int photoCount_ = 0;
    int photoLimit_ = 0;
    int chipGiftsGiven_ = 0;
    int giftsGiven_ = 0;

    int roomCode_ = 0;
    int invitationRoom_ = 0;
    int voiceItems_ = 0;

    int unreadMessages_ = 0;
    int playersOnline_ = 0;
    bool almsDue_ = false;
    int almsChips_ = 0;
    int almsCount_ = 0;

    int language_ = 0;
    float version_ = 1;
    // 50 hands are enough for the rating request, and so are 15 hands with 5 logins. With 20 hands
    // and 4 logins, it depends on the 22 hours since the installation.
    int handsPlayed_ = 0;
    int logins_ = 0;
    int installTime_ = 0;
    // Tested before all else: while it is true, the user is not asked to rate, whatever the counts
    // say.
    bool ratingAwarded_ = false;
};
