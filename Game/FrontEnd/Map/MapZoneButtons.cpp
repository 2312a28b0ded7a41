/*
 * Turns clicks on the six zone buttons into one ZoneTouched event that carries the zone's world.
 * While the component is enabled each button holds a callback whose body knows its row in kZones;
 * the body calls DispatchZoneTouched, which raises the event.
 */
#include "Game/FrontEnd/Map/MapZoneButtons.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/FrontEnd/Map/MapZoneSupport.h"
#include "Game/Progress/WorldType.h"

namespace Corvane::Speck
{
using Map::kZones;
}

namespace Corvane::Speck::Map
{
namespace
{
// A callback body receives no index, so each row gets its own instantiation: CallZoneButton<2>
// reports WorldType::swamp. The unchecked cast holds because OnEnable passes this as the target.
template <int Index>
void CallZoneButton(const CvCallback& callback)
{
    static_cast<MapZoneButtons*>(callback.target)->DispatchZoneTouched(kZones[Index].world);
}

using ButtonBody = void (*)(const CvCallback&);

const ButtonBody kButtonBodies[] = {&CallZoneButton<0>, &CallZoneButton<1>, &CallZoneButton<2>,
                                    &CallZoneButton<3>, &CallZoneButton<4>, &CallZoneButton<5>};
}

void MapZoneButtons::OnEnable()
{
    for (int i = 0; i < 6; ++i)
        Framework::Required(this->*kZones[i].button)->add_Clicked(CvCallback::Make(kButtonBodies[i], this));
}

// Builds callbacks with the same body and target as OnEnable, and skips a button that is no longer
// alive.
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
