#pragma once

#include <string>
#include <vector>

enum class PhotoFunc { None, Details, Like, Report, HeadReport, Delete, Comment };
enum class UploadKind { Head = 1, Photo = 2 };

// A command about a photo, and the answer to a deletion.
struct ImgDetailsSendInfo {
    int playerID = 0;  // the owner
    int imgID = 0;
    int page = 0;  // of the comments
    int rows = 0;
    PhotoFunc func = PhotoFunc::None;
    bool success = false;
};

struct Comment_details {
    int playerId = 0;
    std::string playerName;
    std::string headImg;
    std::string context;
};

// A photo with a page of its comments.
struct Image_Details {
    int id = 0;
    std::string url;
    int zanCount = 0;                  // likes
    int commentCount = 0;              // on all pages
    bool isZan = false;                // the user may like it
    bool reprot = false;               // the user may report it
    PhotoFunc func = PhotoFunc::None;  // None in the answer to a like or a report
    std::vector<Comment_details> comments;
};

// One of the user's own photos.
struct Player_upLoadPic_info {
    int picId = 0;
    std::string fileName;  // in the cache
    std::string url;
    int zanCount = 0;
    int commentCount = 0;
    bool isNew = false;
};
