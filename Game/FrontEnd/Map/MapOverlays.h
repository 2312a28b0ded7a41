// The zone outlines of the zoomed-out map, under button navigation: the selected one names its
// world in the HUD, and navigation reaches only accessible zones.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/FrontEnd/Map/MapHud.h"
#include "Game/Progress/WorldType.h"

namespace Corvane::Speck
{
using WorldList = System::Collections::Generic::List<WorldType>;

// The world's name as its enumeration spells it ("forest"), for the map's log lines.
std::string WorldEnumName(WorldType world);

class MapOverlays : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MapOverlays, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "MapOverlays")
public:
    void OnEnable();
    void OnDisable();
    // The selected outline's world name in the HUD.
    void Update();
    // Selects the world's outline (the town's for a world without one, with a warning); the
    // callback (void(const CvCallback&, WorldType)) hears the outline chosen.
    void SelectZone(WorldType world, CvCallback* callback);
    // Navigation links to zones outside `worlds` are cut for the rest of the scene.
    void ConfigureAccessibleZones(WorldList* worlds);
    void AnnounceZoneSelected(WorldType world);

    CvUIBtn* m_townOutline = nullptr;
    CvUIBtn* m_forestOutline = nullptr;
    CvUIBtn* m_swampOutline = nullptr;
    CvUIBtn* m_cavesOutline = nullptr;
    CvUIBtn* m_lavaOutline = nullptr;
    CvUIBtn* m_castleOutline = nullptr;
    MapHud* m_hud = nullptr;

private:
    CvCallback* zoneSelectedCallback = nullptr;
};
}
