#pragma once

#include <string>

// The place that the device is in. A part that is not known is empty.
struct UserAddr {
    std::string province;
    std::string city;
    std::string district;
    std::string country;

    bool operator==(const UserAddr&) const = default;
};
