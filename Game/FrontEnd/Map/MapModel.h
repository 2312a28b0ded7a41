// The world map's model. MapModel reads and writes the save data the map touches (the current
// level id, the hero's form, the coins); its view, MapView, has a header of its own.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Model.h"
#include "Game/FrontEnd/Map/MapIcon.h"
#include "Game/Progress/SavePartTypes.h"

namespace Corvane::Speck
{
class InventoryService;

// Callbacks of LevelChanged: void(const CvCallback&, MapIcon* icon); of RescuedVillagerCountChanged:
// void(const CvCallback&, int32_t count).
class MapModel : public ScriptObject, public virtual Model
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(MapModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "MapModel")
public:
    // The hero's data, the current level and the inventory from the services of the locator.
    MapModel();

    // The icon's level id (empty for an empty node) becomes the current level.
    void SetCurrentLevel(MapIcon* icon);
    // The current level, then the gameplay place asynchronously.
    void LoadLevel(ScriptString* levelId);

    int32_t get_totalVillagers() const { return 3; }
    int32_t get_tobbinLevel() const;
    int32_t get_currentVaderQuantity() const;
    bool get_alwaysDisplay() const { return true; }
    void add_LevelChanged(CvCallback* callback) { LevelChanged.push_back(callback); }
    void remove_LevelChanged(CvCallback* callback) { RemoveLastSame(LevelChanged, callback); }
    void add_RescuedVillagerCountChanged(CvCallback* callback) { RescuedVillagerCountChanged.push_back(callback); }
    void remove_RescuedVillagerCountChanged(CvCallback* callback)
    {
        RemoveLastSame(RescuedVillagerCountChanged, callback);
    }

    CvCallbackList LevelChanged;
    CvCallbackList RescuedVillagerCountChanged;
    InventoryService* inventory = nullptr;
    TobbinData* tobbinData = nullptr;
    CurrentLevelData* levelData = nullptr;
};
}
