// MapPaths: the roads between reached icons, one two-point line per link, rebuilt from scratch
// on each ShowPaths, which also tells whether a new road has to be built before the player may
// move.
#pragma once

#include "Game/FrontEnd/Map/MapIcon.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class MapPaths : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MapPaths, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "MapPaths")
public:
    using LineList = System::Collections::Generic::List<RevazErevav::LineRenderer*>;

    // Draws the road of the town and of every completed level whose next level is reachable
    // (or which is a debug level or the chain's end); true when some road is still to be built.
    bool ShowPaths(ScriptArrayOf<MapIcon*>* icons);
    void DestroyPaths();
    static bool NextIconIsReachableByRoad(MapIcon* icon);
    // One line per link from the icon up to the next level.
    void DrawLinesUntilNextPlayableLevel(MapIcon* icon);
    void CreatePath(MapIcon* from, MapIcon* to);
    RevazErevav::LineRenderer* get_roadLineRendererPrefab() const { return m_lineRendererPrefab; }
    LineList* get_pathInstances();

    RevazErevav::LineRenderer* m_lineRendererPrefab = nullptr;

private:
    LineList* m_pathInstances = nullptr;
};
}
