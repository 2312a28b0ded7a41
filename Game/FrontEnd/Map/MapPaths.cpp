/*
 * Draws the map's roads as line objects and keeps them in one list, so that the next ShowPaths can
 * destroy them before drawing again. ShowPaths decides for each icon whether its road is drawn or
 * still to be built, DrawLinesUntilNextPlayableLevel follows the chain of next icons, and
 * CreatePath makes and records each line.
 */
#include "Game/FrontEnd/Map/MapPaths.h"

#include <algorithm>
#include <vector>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/FrontEnd/Map/MapIcon.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

MapPaths::LineList* MapPaths::get_pathInstances()
{
    if (m_pathInstances == nullptr)
        m_pathInstances = ScriptNew<LineList>();
    return m_pathInstances;
}

bool MapPaths::ShowPaths(ScriptArrayOf<MapIcon*>* icons)
{
    // Without this, a repeated call would lay new lines over the old ones.
    DestroyPaths();
    bool constructionNeeded = false;
    for (int32_t i = 0; i < Framework::Required(icons)->GetLength(); ++i)
    {
        MapIcon* icon = (*icons)[i];
        if (!icon->get_isTown() && !icon->get_isCompleted())
            continue;
        // At the chain's end there is nothing to draw and the walk stops at once, but taking this
        // branch keeps the icon from being reported as needing construction.
        if (NextIconIsReachableByRoad(icon) || icon->get_world() == WorldType::debug || icon->get_nextIcon() == nullptr)
            DrawLinesUntilNextPlayableLevel(icon);
        else
            constructionNeeded = true;
    }
    return constructionNeeded;
}

void MapPaths::DestroyPaths()
{
    LineList* paths = get_pathInstances();
    for (int32_t i = 0; i < paths->Count(); ++i)
        if (SE::LineRenderer* line = (*paths)[i]; Framework::IsAlive(line))
            Destroy(line->get_gameObject());
    // The destroyed lines must leave the list too, or the next call would go through them again.
    paths->Clear();
}

bool MapPaths::NextIconIsReachableByRoad(MapIcon* icon)
{
    if (icon == nullptr)
        return false;
    MapIcon* next = icon->get_nextPlayableIcon();
    return next != nullptr && next->get_isReachableByRoad();
}

// Empty nodes that lead back to one already drawn from (damaged scene data) end the road there.
void MapPaths::DrawLinesUntilNextPlayableLevel(MapIcon* icon)
{
    std::vector<const MapIcon*> drawnFrom;
    for (MapIcon* current = icon; current->get_nextIcon() != nullptr;)
    {
        if (std::find(drawnFrom.begin(), drawnFrom.end(), current) != drawnFrom.end())
            break;
        drawnFrom.push_back(current);
        CreatePath(current, current->get_nextIcon());
        current = current->get_nextIcon();
        // Tested after the line is drawn, so the link into the level is included: a level, two
        // empty nodes and a level give three lines.
        if (current->get_isLevel())
            break;
    }
}

void MapPaths::CreatePath(MapIcon* from, MapIcon* to)
{
    auto* line = ScriptCastTo<SE::LineRenderer>(SE::Object::Instantiate(m_lineRendererPrefab));
    if (line == nullptr)
        return;
    line->get_transform()->set_parent(get_transform());
    // Both vertices must exist before positions 0 and 1 are set.
    line->SetVertexCount(2);
    line->SetPosition(0, from->get_transform()->get_position());
    line->SetPosition(1, to->get_transform()->get_position());
    get_pathInstances()->Add(line);
}
}

SCRIPT_MEMBERS(Corvane::Speck::MapPaths)
{
    SCRIPT_FIELD(m_lineRendererPrefab);
    SCRIPT_FIELD(m_pathInstances).Private().NotSerialized();
    SCRIPT_METHOD(get_roadLineRendererPrefab);
}
