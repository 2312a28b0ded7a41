/*
 * Gives the map access to the hero's data, the current level and the inventory, all fetched once
 * from the services. Selecting an icon writes its level id and then tells the listeners. Loading a
 * level writes the id and then leaves for the gameplay place.
 */
#include "Game/FrontEnd/Map/MapModel.h"

#include "Game/Framework/App/AppController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/Model.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/SavePartTypes.h"
#include "Game/Progress/SaveService.h"

namespace Corvane::Speck
{
MapModel::MapModel()
{
    // The locator and the save service must exist before a model is made. The inventory and the
    // data parts are checked only where they are used.
    ServiceLocator* locator = Framework::Required(ServiceLocator::get_Get());
    SaveService* saves = Framework::Required(locator->GetService<SaveService>());
    tobbinData = saves->get_tobbinData();
    levelData = saves->get_levelData();
    inventory = locator->GetService<InventoryService>();
}

int32_t MapModel::get_tobbinLevel() const
{
    return Framework::Required(tobbinData)->level;
}

int32_t MapModel::get_currentVaderQuantity() const
{
    // The quantity is the number of items stored under the id "coin".
    return Framework::Required(inventory)->GetQuantity(Framework::Text("coin"));
}

void MapModel::SetCurrentLevel(MapIcon* icon)
{
    Framework::Required(levelData)->set_currentLevelId(Framework::Required(icon)->get_levelId());
    // Raised after the id is written, so listeners that read the current level see the new one.
    RaiseEvent(LevelChanged, icon);
}

void MapModel::LoadLevel(ScriptString* levelId)
{
    // Written before the place change starts, and without raising LevelChanged.
    Framework::Required(levelData)->set_currentLevelId(levelId);
    Corvane::App::AppController::GoToPlaceAsync(SpeckPlaces::get_GAMEPLAY());
}
}

SCRIPT_MEMBERS(Corvane::Speck::MapModel)
{
    builder.Interface<Model>();
    SCRIPT_FIELD(inventory);
    SCRIPT_FIELD(tobbinData);
    SCRIPT_FIELD(levelData);
    SCRIPT_METHOD(SetCurrentLevel);
    SCRIPT_METHOD(LoadLevel);
}
