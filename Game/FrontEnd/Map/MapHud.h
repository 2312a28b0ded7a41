// The world map's HUD with its options menu: MapHud adds the options menu over a half-dark scrim
// to the shared map HUD (BaseMapHud, its own header).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/FrontEnd/Map/BaseMapHud.h"
#include "Game/FrontEnd/Map/MapOptionsManager.h"

namespace Corvane::Speck
{
class MapHud : public BaseMapHud
{
    SCRIPT_CLASS(MapHud, BaseMapHud, kGameAssemblyName, "Corvane.Speck", "MapHud")
public:
    // The menu opens over the scrim; the callback (void(const CvCallback&)) comes once it closes.
    void ShowOptions(CvCallback* closedCallback);
    void HandleOptionsClosed();
    // The name with the villager counter lighting `rescuedVillagers` figures.
    // The level's name over a figure for each villager it holds, the rescued ones lit.
    void Display(ScriptString* levelName, int32_t rescuedVillagers, int32_t villagersInLevel);
    // No name and no villager counter (an empty road node).
    void Hide();

    MapOptionsManager* m_mapOptionsManager = nullptr;

private:
    CvCallback* optionsClosedCallback = nullptr;
};
}
