// Uploading pictures, and the photo viewer's likes, comments, reports and deletions.

#include <algorithm>

#include "PracticeServer/Requests/Routes.h"

namespace practice {
namespace {

// The two values of "type" that an upload may carry; upload refuses any other before it stores
// anything.
constexpr int kHeadUpload = 1;
constexpr int kPhotoUpload = 2;
constexpr std::size_t kCommentsPerPage = 10;  // as the viewer asks for them

// Each check comes before storePicture, so a refused upload leaves no picture behind. A head
// picture only replaces the path in the account. A wall photo also gets an id, which the reply
// names as "hallID".
Json::Value upload(Call& call) {
    Account& user = call.user();
    const std::int64_t kind = call.number("type");
    refuseUnless(!call.request.ext.empty() && (kind == kHeadUpload || kind == kPhotoUpload),
                 "STR_REQUEST_REFUSED");
    // Only wall photos count against the limit: with a limit of 8, the eighth is accepted and the
    // ninth refused, while a head can still be changed on a full wall.
    refuseUnless(kind == kHeadUpload || std::ssize(user.photos) < photoLimit(user), "STR_PHOTO_LIMIT");

    const std::string path = call.world.storePicture(call.request.ext);
    Json::Value result = with(success(), {{"img", call.world.url(path)}});
    if (kind == kHeadUpload) {
        user.head = path;
        return result;
    }
    user.photos.push_back({.id = call.world.newId(), .path = path, .isNew = true});
    noteRecords(user);
    return with(result, {{"hallID", user.photos.back().id}});
}

// Finds "imgID" among the photos of "playerID". A photo that does not exist and one the owner
// hides get the same refusal. The reference points into the owner's list, so use it before that
// list changes.
Photo& namedPhoto(Call& call) {
    Account& owner = call.other();
    const auto photo = std::ranges::find(owner.photos, call.number("imgID"), &Photo::id);
    refuseUnless(photo != owner.photos.end() && owner.showsPhotosTo(call.player), "STR_PHOTO_UNKNOWN");
    return *photo;
}

// The first page holds the newest comments, but each page reads from its oldest down.
Json::Value commentList(World& world, std::span<const Comment> page) {
    // Comments are stored newest first, so a page is copied in reverse: entries 0 to 9 go out as 9
    // to 0.
    const std::vector<Comment> oldestFirst(page.rbegin(), page.rend());
    return arrayOf(oldestFirst, [&](const Comment& comment) {
        return with(playerEntry(world, world.at(comment.author)), {{"context", comment.text}});
    });
}

// "isZan" and "reprot" say that the user can still like and report it.
Json::Value details(Call& call) {
    Photo& photo = namedPhoto(call);
    if (call.other().id == call.player) photo.isNew = false;  // or its mark would come back on the own wall
    return object({{"base", object({{"id", photo.id},
                                    {"url", call.world.url(photo.path)},
                                    {"zan", photo.likedBy.size()},
                                    {"comment", photo.comments.size()},
                                    {"isZan", !photo.likedBy.contains(call.player)},
                                    {"reprot", !photo.reportedBy.contains(call.player)}})},
                   {"comments", commentList(call.world, call.page(photo.comments))}});
}

// The set holds a player once, so a second like changes nothing and answers with success false.
Json::Value like(Call& call) {
    return success(namedPhoto(call).likedBy.insert(call.player).second);
}

Json::Value report(Call& call) {
    return success(namedPhoto(call).reportedBy.insert(call.player).second);
}

// The photo is looked up before the text is tested, so an unknown photo is refused even when the
// comment is empty. New comments go to the front, the order that commentList relies on.
Json::Value comment(Call& call) {
    std::vector<Comment>& comments = namedPhoto(call).comments;
    if (call.text("context").empty()) return success(false);
    comments.insert(comments.begin(), {call.player, call.text("context")});
    // Taken after the insert, which may move the vector's storage and leave an earlier span
    // dangling. The minimum keeps first() within a list of fewer than ten.
    const auto firstPage = std::span(comments).first(std::min(comments.size(), kCommentsPerPage));
    return with(success(), {{"qry", comments.size()}, {"comments", commentList(call.world, firstPage)}});
}

// Searches the user's own photos only, so the id of somebody else's photo removes nothing and
// answers with success false.
Json::Value remove(Call& call) {
    const std::int64_t id = call.number("imgID");
    const bool removed =
        std::erase_if(call.user().photos, [id](const Photo& photo) { return photo.id == id; }) > 0;
    return with(success(removed), {{"playerID", call.player}, {"imgID", id}});
}

constexpr Route kRoutes[]{
    {"upload_file", nullptr, upload},
    {"img_details", "img_details", details},
    {"img_details", "img_zan", like},
    {"img_details", "img_reprot", report},
    {"img_details", "img_commnet", comment, Route::Reply::AsFunc},
    {"img_details", "img_del", remove, Route::Reply::AsFunc},
};

}  // namespace

Routes photoRoutes() {
    return kRoutes;
}

}  // namespace practice
