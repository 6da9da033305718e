#pragma once

#include <string>

#include "Platform/Java/JavaSide.h"

// The Java side's first non-empty answer, cut to the text's capacity. An empty answer is asked for again.
const std::string& cachedJavaText(platform::java::Text text);

// Makes the next call ask again.
void forgetJavaText(platform::java::Text text);
