#pragma once

#include "Classes/Table/TableShop.h"

// The shop, as both table screens hand it to their table.
extern const TableShop kShopAtTable;
