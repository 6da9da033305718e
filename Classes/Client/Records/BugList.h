#pragma once

#include <string>
#include <vector>

// A question to customer service. The two reply texts are empty until it is answered.
struct BugItem {
    int questionId = 0;
    std::string questionTime;
    std::string questionContext;
    std::string replyTime;
    std::string replyContext;
};

using BugList = std::vector<BugItem>;
