#pragma once

#include <string>
#include <vector>

// An activity's banner.
struct Acivty_Info {
    int id = 0;
    std::string imageName;  // in the cache
    std::string pictureUrl;
};

// An activity's page.
struct ActiveDetails {
    std::string text;
    std::string title;
    std::string picture;
};

struct Announcement {
    std::string context;
    std::string title;
};

struct AnnouncementList {
    std::string listImg;
    std::vector<Announcement> list;
};
