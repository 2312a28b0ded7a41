// Helpers the sources of MapOverlays and MapZoneButtons share.
#pragma once

#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/FrontEnd/Map/MapOverlays.h"
#include "Game/FrontEnd/Map/MapZoneButtons.h"
#include "Game/Progress/WorldType.h"

namespace Corvane::Speck::Map
{
// The six zones in the order of the buttons and outlines.
struct Zone
{
    CvUIBtn* MapZoneButtons::*button;
    CvUIBtn* MapOverlays::*outline;
    WorldType world;
};
const Zone kZones[] = {
    {&MapZoneButtons::m_townZoneBtn, &MapOverlays::m_townOutline, WorldType::village},
    {&MapZoneButtons::m_forestZoneBtn, &MapOverlays::m_forestOutline, WorldType::forest},
    {&MapZoneButtons::m_swampZoneBtn, &MapOverlays::m_swampOutline, WorldType::swamp},
    {&MapZoneButtons::m_cavesZoneBtn, &MapOverlays::m_cavesOutline, WorldType::cave},
    {&MapZoneButtons::m_lavaZoneBtn, &MapOverlays::m_lavaOutline, WorldType::lava},
    {&MapZoneButtons::m_castleZoneBtn, &MapOverlays::m_castleOutline, WorldType::castle},
};
}

namespace Corvane::Speck
{
using Map::kZones;
}
