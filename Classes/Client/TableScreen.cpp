/*
 * Chooses the layer by the kind of table; the cast turns a null or unrelated layer into null.
 */
#include "Classes/Client/TableScreen.h"

#include "Classes/Client/Wire/Results.h"
#include "Platform/Scene/Node.h"

platform::Node* tableLayerInUse() {
    return results::tableIsPokDeng() ? results::runningLayer() : results::layerOf(SceneId::HoldemTable);
}

TableScreen* tableInUse() {
    return dynamic_cast<TableScreen*>(tableLayerInUse());
}
