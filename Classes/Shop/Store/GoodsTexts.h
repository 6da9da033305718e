#pragma once

#include <string>

#include "Classes/Client/Records/Goods.h"
#include "Platform/Render/Sprite.h"

// How goods are worded and pictured.

std::string goodsName(const Goods& goods);
std::string goodsDescription(const Goods& goods);
std::string priceText(const Goods& goods);
std::string goodsIconName(int iconId);

// Whether each purchase of the goods makes the next one dearer.
bool hasRisingPrice(int goodsId);

// Null for an unknown currency.
platform::Ref<platform::Sprite> makeCurrencyIcon(Goods::Currency currency);
