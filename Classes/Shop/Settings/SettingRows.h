#pragma once

#include <functional>

namespace platform {
class Node;
}

// The kinds of row on the settings screen. Each shows the given value and reports only real changes.

void wireVolumeRow(platform::Node* row, int percent, std::function<void(int percent)> changed);
void wireYesNoRow(platform::Node* row, bool value, std::function<void(bool value)> changed);

// A value that is no PhotoAudience marks nothing.
void wireAudienceRow(platform::Node* row, int audience, std::function<void(int audience)> changed);
