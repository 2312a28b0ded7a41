/*
 * Connects the map's zone buttons and zone outlines to worlds through one table. A button click
 * becomes a ZoneTouched event, while an outline click goes to the single callback last given to
 * SelectZone. MapOverlays also moves the selection between outlines, shows the selected zone's
 * name on the HUD each frame, and cuts navigation links that lead to zones the player may not
 * enter. Both components subscribe in OnEnable and unsubscribe in OnDisable.
 */
#include "Game/FrontEnd/Map/MapZones.h"

#include <algorithm>
#include <vector>

#include "Game/Input/CvUIButtonKeys.h"

namespace Corvane::Speck::Map
{
namespace
{
// The six zones in the order of the buttons and outlines.
struct Zone
{
    CvUIBtn* MapZoneButtons::*button;
    CvUIBtn* MapOverlays::*outline;
    WorldType world;
};
// The row number is also the template index of the callback bodies, so the rows, both body tables
// and the loops up to 6 must change together. Row 4, for example, ties m_lavaZoneBtn and
// m_lavaOutline to WorldType::lava.
const Zone kZones[] = {
    {&MapZoneButtons::m_townZoneBtn, &MapOverlays::m_townOutline, WorldType::village},
    {&MapZoneButtons::m_forestZoneBtn, &MapOverlays::m_forestOutline, WorldType::forest},
    {&MapZoneButtons::m_swampZoneBtn, &MapOverlays::m_swampOutline, WorldType::swamp},
    {&MapZoneButtons::m_cavesZoneBtn, &MapOverlays::m_cavesOutline, WorldType::cave},
    {&MapZoneButtons::m_lavaZoneBtn, &MapOverlays::m_lavaOutline, WorldType::lava},
    {&MapZoneButtons::m_castleZoneBtn, &MapOverlays::m_castleOutline, WorldType::castle},
};

template <int Index>
void CallZoneButton(const CvCallback& callback)
{
    static_cast<MapZoneButtons*>(callback.target)->DispatchZoneTouched(kZones[Index].world);
}

// The two object arguments are part of the GotClicked signature and are not used; the zone comes
// from the index alone.
template <int Index>
void CallOutline(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<MapOverlays*>(callback.target)->AnnounceZoneSelected(kZones[Index].world);
}

using ButtonBody = void (*)(const CvCallback&);
using OutlineBody = void (*)(const CvCallback&, ScriptObject*, ScriptObject*);
const ButtonBody kButtonBodies[] = {&CallZoneButton<0>, &CallZoneButton<1>, &CallZoneButton<2>,
                                    &CallZoneButton<3>, &CallZoneButton<4>, &CallZoneButton<5>};
const OutlineBody kOutlineBodies[] = {&CallOutline<0>, &CallOutline<1>, &CallOutline<2>,
                                      &CallOutline<3>, &CallOutline<4>, &CallOutline<5>};
}

void MapZoneButtons::OnEnable()
{
    for (int i = 0; i < 6; ++i)
        Framework::Required(this->*kZones[i].button)->add_Clicked(CvCallback::Make(kButtonBodies[i], this));
}

void MapZoneButtons::OnDisable()
{
    for (int i = 0; i < 6; ++i)
        if (CvUIBtn* button = this->*kZones[i].button; Framework::IsAlive(button))
            button->remove_Clicked(CvCallback::Make(kButtonBodies[i], this));
}

void MapZoneButtons::DispatchZoneTouched(WorldType world)
{
    RaiseEvent(ZoneTouched, world);
}
}

namespace Corvane::Speck
{
using Map::kOutlineBodies;
using Map::kZones;

// Used for the warning text. Index 5 gives "ice"; an index outside 0 to 7, such as 9, gives the
// number itself as "9" instead of reading past the table.
std::string WorldEnumName(WorldType world)
{
    static const char* const names[] = {"debug", "village", "forest", "swamp", "cave", "ice", "lava", "castle"};
    const int32_t index = static_cast<int32_t>(world);
    return index >= 0 && index < 8 ? names[index] : std::to_string(index);
}

namespace
{

CvUIButtonKeys* KeysOf(CvUIBtn* outline)
{
    return Framework::Required(outline)->get_gameObject()->GetComponent<CvUIButtonKeys>();
}
}

void MapOverlays::OnEnable()
{
    for (int i = 0; i < 6; ++i)
        Framework::Required(this->*kZones[i].outline)->add_GotClicked(CvCallback::Make(kOutlineBodies[i], this));
}

// An outline that is no longer alive is skipped; for the others the body and target repeat those
// OnEnable used, so that the removal matches.
void MapOverlays::OnDisable()
{
    for (int i = 0; i < 6; ++i)
        if (CvUIBtn* outline = this->*kZones[i].outline; Framework::IsAlive(outline))
            outline->remove_GotClicked(CvCallback::Make(kOutlineBodies[i], this));
}

void MapOverlays::Update()
{
    // The name is sent again on each frame an outline is selected, and nothing is sent when none
    // is. The qualified call runs BaseMapHud's own Display even if the HUD's class overrides it.
    for (const auto& zone : kZones)
        if (CvUIButtonKeys::IsSelected(this->*zone.outline))
            m_hud->BaseMapHud::Display(WorldTypeHelper::GetName(zone.world));
}

// Replaces the previous callback, and a null one silences later clicks. It is stored before the
// search, so it is in place whether the zone is found or the town is taken instead.
void MapOverlays::SelectZone(WorldType world, CvCallback* callback)
{
    zoneSelectedCallback = callback;
    for (const auto& zone : kZones)
        if (zone.world == world)
        {
            CvUIButtonKeys::Select(this->*zone.outline);
            return;
        }
    // Reached when no row has this world, as with one that has a name but no zone on the map. The
    // town outline is selected so that the map still has a selection.
    if (world != WorldType::village)
        Framework::LogWarning("Could not find a zone on the map that matches " +
                              WorldEnumName(world) + " so we are selecting town instead.");
    CvUIButtonKeys::Select(m_townOutline);
}

// Works in two passes: the first collects the keys of the zones whose world is in the list, the
// second clears links to keys outside that set. With a null or empty list no zone is accessible,
// so each link that is set gets cleared. Links are cleared but not restored, so a later call with
// more worlds does not bring them back.
void MapOverlays::ConfigureAccessibleZones(WorldList* worlds)
{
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
        // Taking the address of each link lets one loop clear all four directions in place. If
        // forest is accessible and swamp is not, a forest link to swamp becomes null while one to
        // town stays, provided the town is in the list.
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

SCRIPT_MEMBERS(Corvane::Speck::Map::MapZoneButtons)
{
    SCRIPT_FIELD(m_townZoneBtn);
    SCRIPT_FIELD(m_forestZoneBtn);
    SCRIPT_FIELD(m_swampZoneBtn);
    SCRIPT_FIELD(m_cavesZoneBtn);
    SCRIPT_FIELD(m_lavaZoneBtn);
    SCRIPT_FIELD(m_castleZoneBtn);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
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
    // SelectZone supplies this at run time, so there is no stored value to load.
    SCRIPT_FIELD(zoneSelectedCallback).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::MapWiiGamepad)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
