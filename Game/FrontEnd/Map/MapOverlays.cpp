/*
 * Ties the outlines of the zoomed-out map to worlds through one table, kZones, whose rows pair a
 * world with a pointer to an outline member. A click on an outline runs the callback body for its
 * row, which passes the world to AnnounceZoneSelected and on to the callback left by the last
 * SelectZone. Apart from clicks, Update polls the selection, and ConfigureAccessibleZones edits
 * the navigation links themselves.
 */
#include "Game/FrontEnd/Map/MapOverlays.h"

#include <algorithm>
#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/FrontEnd/Map/BaseMapHud.h"
#include "Game/FrontEnd/Map/MapZoneSupport.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Progress/WorldType.h"
#include "Game/Progress/WorldTypeHelper.h"

namespace Corvane::Speck::Map
{
namespace
{
// The body is a plain function pointer that learns only its target, so the row number is baked in
// as a template argument: CallOutline<2> announces kZones[2].world.
template <int Index>
void CallOutline(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<MapOverlays*>(callback.target)->AnnounceZoneSelected(kZones[Index].world);
}

using OutlineBody = void (*)(const CvCallback&, ScriptObject*, ScriptObject*);

// Entry i has to be CallOutline<i>, because OnEnable and OnDisable index this array and kZones
// with the same i.
const OutlineBody kOutlineBodies[] = {&CallOutline<0>, &CallOutline<1>, &CallOutline<2>,
                                      &CallOutline<3>, &CallOutline<4>, &CallOutline<5>};
}
}

namespace Corvane::Speck
{
using Map::kOutlineBodies;
using Map::kZones;
}

namespace Corvane::Speck
{
std::string WorldEnumName(WorldType world)
{
    static const char* const names[] = {"debug", "village", "forest", "swamp", "cave", "ice", "lava", "castle"};
    const int32_t index = static_cast<int32_t>(world);
    // The names follow the numeric order of WorldType, so 2 gives "forest"; a value outside 0 to 7
    // comes back as its number, 8 as "8".
    return index >= 0 && index < 8 ? names[index] : std::to_string(index);
}

namespace
{
CvUIButtonKeys* KeysOf(CvUIBtn* outline)
{
    return Framework::Required(Framework::Required(outline)->get_gameObject()->GetComponent<CvUIButtonKeys>());
}
}

void MapOverlays::OnEnable()
{
    for (int i = 0; i < 6; ++i)
        Framework::Required(this->*kZones[i].outline)->add_GotClicked(CvCallback::Make(kOutlineBodies[i], this));
}

void MapOverlays::OnDisable()
{
    // Outlines may already be destroyed when this runs, so dead ones are skipped. Body and target
    // must be the same pair that OnEnable registered.
    for (int i = 0; i < 6; ++i)
        if (CvUIBtn* outline = this->*kZones[i].outline; Framework::IsAlive(outline))
            outline->remove_GotClicked(CvCallback::Make(kOutlineBodies[i], this));
}

void MapOverlays::Update()
{
    for (const auto& zone : kZones)
        if (CvUIButtonKeys::IsSelected(this->*zone.outline))
            Framework::Required(m_hud)->BaseMapHud::Display(WorldTypeHelper::GetName(zone.world));
}

void MapOverlays::SelectZone(WorldType world, CvCallback* callback)
{
    zoneSelectedCallback = callback;
    for (const auto& zone : kZones)
        if (zone.world == world)
        {
            CvUIButtonKeys::Select(this->*zone.outline);
            return;
        }
    if (world != WorldType::village)
        Framework::LogWarning("Could not find a zone on the map that matches " +
                              WorldEnumName(world) + " so we are selecting town instead.");
    CvUIButtonKeys::Select(m_townOutline);
}

void MapOverlays::ConfigureAccessibleZones(WorldList* worlds)
{
    // A null list leaves this empty, which cuts every link below. Duplicate worlds do no harm,
    // since only membership is tested.
    std::vector<CvUIButtonKeys*> accessible;
    for (const auto& zone : kZones)
        for (int32_t i = 0; worlds != nullptr && i < worlds->Count(); ++i)
            if ((*worlds)[i] == zone.world)
                accessible.push_back(KeysOf(this->*zone.outline));
    const auto isAccessible = [&](CvUIButtonKeys* keys) {
        return std::find(accessible.begin(), accessible.end(), keys) != accessible.end();
    };
    for (const auto& zone : kZones)
    {
        CvUIButtonKeys* keys = KeysOf(this->*zone.outline);
        // The loop holds the addresses of the four link fields, so clearing through `link` changes
        // the component itself. A later call with more worlds cannot bring a cut link back.
        for (CvUIButtonKeys** link : {&keys->m_selectOnUp, &keys->m_selectOnDown, &keys->m_selectOnLeft, &keys->m_selectOnRight})
            if (*link != nullptr && !isAccessible(*link))
                *link = nullptr;
    }
}

void MapOverlays::AnnounceZoneSelected(WorldType world)
{
    if (zoneSelectedCallback != nullptr)
        zoneSelectedCallback->Call<void, WorldType>(world);
}
}

SCRIPT_MEMBERS(Corvane::Speck::MapOverlays)
{
    SCRIPT_FIELD(m_townOutline);
    SCRIPT_FIELD(m_forestOutline);
    SCRIPT_FIELD(m_swampOutline);
    SCRIPT_FIELD(m_cavesOutline);
    SCRIPT_FIELD(m_lavaOutline);
    SCRIPT_FIELD(m_castleOutline);
    SCRIPT_FIELD(m_hud);
    SCRIPT_FIELD(zoneSelectedCallback).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
}
