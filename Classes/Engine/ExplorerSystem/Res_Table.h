/*
 * Lists the picture resources that ExplorerSystem loads and releases, together with the list type
 * that screens use to name them by id. Row position, id and file name hang together here, so a
 * change to the table affects each list and constant that holds an id.
 */
#pragma once

#include <array>
#include <vector>

#include "Platform/Base/Geometry.h"

// The type decides the extension: .jpg for kJpegPicture, .png for the other two, and a
// kSpriteSheet has a .plist beside its picture.
enum ResourceType : short { kPngPicture, kSpriteSheet, kJpegPicture };

// A named picture resource; its file is dir + name + the extension of its type.
struct _Resouce_Table_ {
    // Must equal the row's position, since lookups index the table and do not search for this
    // field.
    short id;
    ResourceType type;
    const char* name;
    // Ends with a slash, because dir and name are joined with nothing between them.
    const char* dir;
};

// The size must follow the number of rows: too many do not compile, and too few leave rows at the
// end with null names, from which no path can be built.
inline constexpr std::array<_Resouce_Table_, 30> Res_Table{{
    {0, kSpriteSheet, "AchieveIcon", "Image/"},
    {1, kSpriteSheet, "ExpAnimation", "Image/"},
    {2, kSpriteSheet, "ExpAnimation_hd_bq1", "Image/"},
    {3, kSpriteSheet, "ExpAnimation_hd_bq2", "Image/"},
    {4, kSpriteSheet, "ExpAnimation_hd_bq3", "Image/"},
    {5, kSpriteSheet, "FriendPersonalRank", "Image/"},
    {6, kSpriteSheet, "GameScene0", "Image/"},
    {7, kSpriteSheet, "GameScene1", "Image/"},
    {8, kSpriteSheet, "ItemIcon", "Image/"},
    {9, kSpriteSheet, "LoadingScene", "Image/"},
    {10, kSpriteSheet, "LoginAward", "Image/"},
    {11, kSpriteSheet, "LoginScene", "Image/"},
    {12, kSpriteSheet, "MainScene", "Image/"},
    {13, kSpriteSheet, "Public", "Image/"},
    {14, kSpriteSheet, "RoomScene", "Image/"},
    {15, kSpriteSheet, "ShopSpeechTipsLayer", "Image/"},
    {16, kJpegPicture, "GamePublic_bg", "Background/"},
    {17, kPngPicture, "GamePublic_bg1", "Background/"},
    {18, kPngPicture, "GamePublic_db", "Background/"},
    {19, kPngPicture, "GamePublic_db1", "Background/"},
    {20, kPngPicture, "GamePublic_db2", "Background/"},
    {21, kPngPicture, "GameScene_db", "Background/"},
    {22, kPngPicture, "GameScene_Table", "Background/"},
    {23, kJpegPicture, "GameScenebg", "Background/"},
    {24, kPngPicture, "Loginaward_db", "Background/"},
    {25, kPngPicture, "Loginaward_Tipdb", "Background/"},
    {26, kPngPicture, "Logo_BackGround", "Background/"},
    {27, kPngPicture, "Shop_db", "Background/"},
    {28, kPngPicture, "Shop_db1", "Background/"},
    {29, kPngPicture, "Tips_db", "Background/"},
}};

// The ids of the resources that one screen needs.
using _Loacl_Res_Table_ = std::vector<short>;
// This and the next are positions in Res_Table, the rows "MainScene" and "Public"; they must
// change if those rows move.
inline constexpr short kLobbySheetId = 12;
inline constexpr short kPublicSheetId = 13;

// The entries carry no names, so reordering them changes the colour that an index gives.
inline constexpr std::array<platform::Color, 4> kTextColors{
    {{255, 148, 0}, {255, 211, 211}, {0, 222, 255}, {255, 0, 42}}};
