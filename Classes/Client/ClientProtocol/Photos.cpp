/*
 * Asks for photo pages, deletions, comments and reports, and hands the replies to the screens.
 * Nearly all requests go to one service with the owner, the photo and a function name. Replies for
 * pages and comments go to the waiting receiver, those for deletions to the running layer.
 */
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/NetDataSet.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Requests.h"
#include "Classes/Client/Wire/Results.h"

using namespace json;
using namespace wire;
using results::post;

namespace {

Json::Value photoQuery(int ownerId, int photoId, PhotoFunc func) {
    return object({{"playerID", ownerId}, {"imgID", photoId}, {"func", nameOf(func)}});
}

}  // namespace

void ClientProtocol::req_img_details(const ImgDetailsSendInfo& photo) {
    // A report on a head picture goes to another service and names the player alone, with no photo
    // id.
    if (photo.func == PhotoFunc::HeadReport) {
        request("player_data", object({{"bePlayerId", photo.playerID}, {"func", nameOf(photo.func)}}));
        return;
    }
    Json::Value body = photoQuery(photo.playerID, photo.imgID, photo.func);
    // Paging belongs to the details query, so the other functions go out without it.
    if (photo.func == PhotoFunc::Details) {
        body["page"] = photo.page;
        body["rows"] = photo.rows;
    }
    request("img_details", body);
}

void ClientProtocol::req_deleteimg(const ImgDetailsSendInfo& photo) {
    request("img_details", photoQuery(photo.playerID, photo.imgID, photo.func));
}

void ClientProtocol::req_imgComment(const NetDataSet& comment) {
    Json::Value body = photoQuery(comment.playerID, comment.imgID, PhotoFunc::Comment);
    body["context"] = comment.context;
    request("img_details", body);
}

// A reply for another function still posts, with an empty record, so the receiver learns that an
// answer came.
void ClientProtocol::on_img_details(Body result) {
    Image_Details photo;
    if (readPhotoFunc(result) == PhotoFunc::Details) {
        photo.func = PhotoFunc::Details;
        readPhoto(member(result, "base"), photo);
        appendComments(result, photo);
    }
    post(receiver(), NET_SUC_PHOTO_PAGE, photo);
}

// Failure is posted too; the screen has to look at success.
void ClientProtocol::on_deleteimg(Body result) {
    const ImgDetailsSendInfo deleted{.playerID = readInt(result, "playerID"),
                                     .imgID = readInt(result, "imgID"),
                                     .func = readPhotoFunc(result),
                                     .success = readBool(result, "success")};
    post(results::runningLayer(), NET_SUC_PHOTO_DELETE, deleted);
}

void ClientProtocol::on_imgComment(Body result) {
    // A refused comment posts the message without a record, so the receiver must expect both
    // forms.
    if (!readBool(result, "success")) return post(receiver(), NET_SUC_PHOTO_COMMENT);
    // The count comes from the server's "qry" and not from the number of comments appended below.
    Image_Details photo{.commentCount = readInt(result, "qry"), .func = readPhotoFunc(result)};
    appendComments(result, photo);
    post(receiver(), NET_SUC_PHOTO_COMMENT, photo);
}
