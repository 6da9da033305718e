/*
 * Names the screens, the effects between them and the games; a screen's id is also its slot index
 * in SceneSystem.
 */
#pragma once

enum class SceneId : short {
    None = -1,
    Splash = 0,
    Login = 1,
    HoldemTable = 2,
    Lobby = 3,
    Loading = 4,
    Profile = 5,
    Rankings = 6,
    FriendSearch = 7,
    Friends = 8,
    Mailbox = 9,
    RoomList = 10,
    Settings = 11,
    Support = 12,
    // These two are never registered.
    PokDengRoomList = 13,
    PokDengTable = 14,
};

// createEffect subtracts one and casts to Transition, so the order must match.
enum class SceneEffect {
    None,
    RadialWipe,
    CrossFade,
    PageTurn,
    MoveInFromLeft,
    MoveInFromRight,
    SlideInFromTop,
    SlideInFromBottom,
};

enum class GameType { Holdem, PokDeng };
