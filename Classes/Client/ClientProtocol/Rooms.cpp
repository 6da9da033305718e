/*
 * Asks the server for room lists, the players of one room and a room's address, and posts the
 * replies as records. These requests share one service and differ by their "func" text. A reply is
 * read by its own "func" alone, so nothing is remembered here between asking and answering, and an
 * unknown "func" posts nothing. The address exchange runs only under the loading screen, which is
 * checked again when the answer arrives.
 */
#include <limits>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/RoomListRecords.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Requests.h"
#include "Classes/Client/Wire/Results.h"
#include "Platform/Base/Log.h"

using namespace json;
using namespace wire;
using results::post;

namespace {

constexpr char kRoomService[] = "gameRoom_handler";
// These texts go out in requests and are also matched against the "func" of replies, so changing
// one alters both directions.
constexpr char kRoomsFunc[] = "room_list";
constexpr char kPlayersFunc[] = "room_player";
constexpr char kPokDengRoomsFunc[] = "pokD_room_list";
constexpr char kAddressFunc[] = "room_ip";
// A page is asked for in a signed byte; rooms beyond such a page are left out before they are read.
constexpr std::size_t kMostRoomsOfAPage = std::numeric_limits<std::int8_t>::max();

Json::Value listQuery(const RoomListSendInfo& query) {
    if (query.func == RoomListFunc::Players)
        return object({{"func", kPlayersFunc}, {"roomID", query.roomID}});
    // Whatever is neither Players nor PokDengRooms is asked for as the plain room list.
    const bool isPokDeng = query.func == RoomListFunc::PokDengRooms;
    Json::Value body = object({{"func", isPokDeng ? kPokDengRoomsFunc : kRoomsFunc},
                               {"page", query.page},
                               {"rows", query.rows},
                               {"level", query.level},
                               {"condition_5", query.condition_5},
                               {"condition_9", query.condition_9},
                               {"condition_e", query.condition_e},
                               {"condition_f", query.condition_f}});
    if (isPokDeng) body["condition_10"] = query.condition_10;
    return body;
}

// The result holds -128 to 127, so a level, player count or exp outside that range cannot come
// through unchanged.
std::int8_t readByte(const Json::Value& parent, const char* key) {
    return readLowBits<std::int8_t>(parent, key);
}

RoomConfigRecInfo toConfig(const Json::Value& entry) {
    return {readByte(entry, "level"), readChips(entry, "minCarry"), readChips(entry, "maxCarry")};
}

RoomsRecInfo toRoom(const Json::Value& entry) {
    const RoomsRecInfo room{readByte(entry, "peopleLimit"), readByte(entry, "playerNum"),
                            readInt(entry, "roomID")};
    platform::log("on_roomlist_getinfo room_list roomsdata->roomID = %d", room.roomID);
    return room;
}

// Built on toRoom, so a change to the common room fields, or to their logging, reaches both kinds
// of list.
PokerRoomsRecInfo toPokDengRoom(const Json::Value& entry) {
    return {toRoom(entry), readInt(entry, "bankplayer"), readInt(entry, "generalplayer")};
}

RoomPalyerRecInfo toSeatedPlayer(const Json::Value& entry) {
    return {readInt(entry, "idBgt"), readText(entry, "headImg"), readInt(entry, "seat")};
}

// The caller passes func after matching the reply's text; it is not read again here.
RoomListHead readHead(const Json::Value& result, RoomListFunc func) {
    return {func, readChips(result, "chip"), readByte(result, "exp"), readByte(result, "level"),
            readList(result, "roomConfig", toConfig)};
}

}  // namespace

void ClientProtocol::req_roomlist_getinfo(const RoomListSendInfo& query) {
    request(kRoomService, listQuery(query));
}

void ClientProtocol::on_roomlist_getinfo(Body result) {
    const std::string func = readText(result, "func");
    if (func == kRoomsFunc) {
        post(receiver(), NET_SUC_ROOM_LIST,
             RoomListRecInfo{
                 readHead(result, RoomListFunc::Rooms), readList(result, "rooms", toRoom, kMostRoomsOfAPage),
                 readList(result, "roomPlayer", toSeatedPlayer), readChips(result, "smallBlind")});
    } else if (func == kPlayersFunc) {
        // Shares its notice with the room list, so a receiver tells the two apart by the func in
        // the head. Rooms stay empty and the small blind is left at its default.
        post(receiver(), NET_SUC_ROOM_LIST,
             RoomListRecInfo{{RoomListFunc::Players}, {}, readList(result, "roomPlayer", toSeatedPlayer)});
    } else if (func == kPokDengRoomsFunc) {
        post(receiver(), NET_SUC_R_POKER_GETROONLIST,
             PokerDRoomListRecInfo{readHead(result, RoomListFunc::PokDengRooms),
                                   readList(result, "rooms", toPokDengRoom, kMostRoomsOfAPage),
                                   readChips(result, "smallBet")});
    }
}

// Under any other screen nothing is sent, and the caller is not told.
void ClientProtocol::req_GetRoomIpFormId(int roomId) {
    if (isRunningScreen(SceneId::Loading))
        request(kRoomService, object({{"func", kAddressFunc}, {"roomID", roomId}}));
}

// The address also comes as a push, which may lack the "result" around it.
void ClientProtocol::on_GetRoomIpFormId(Body message) {
    const Json::Value& result = has(message, "result") ? message["result"] : message;
    // The screen may have changed since the request, so a late answer is dropped here.
    if (!isRunningScreen(SceneId::Loading) || readText(result, "func") != kAddressFunc) return;
    // Goes to the running layer, not to receiver() as the room lists do.
    post(results::runningLayer(), NET_SUC_ROOM_IP, readText(result, "roomIP"));
}
