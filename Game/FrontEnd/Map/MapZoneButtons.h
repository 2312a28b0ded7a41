// Callbacks of ZoneTouched: void(const CvCallback&, WorldType world).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Progress/WorldType.h"

namespace Corvane::Speck::Map
{
// Gathers six zone buttons behind one event, so a listener registers once and learns the zone from
// the WorldType argument. Adding does not look for duplicates: a callback added twice is held
// twice. The button fields must be assigned before OnEnable, which passes each through
// Framework::Required.
class MapZoneButtons : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MapZoneButtons, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck.Map",
                 "MapZoneButtons")
public:
    void OnEnable();
    void OnDisable();
    void add_ZoneTouched(CvCallback* callback) { ZoneTouched.push_back(callback); }
    void remove_ZoneTouched(CvCallback* callback) { RemoveLastSame(ZoneTouched, callback); }
    void DispatchZoneTouched(WorldType world);

    CvUIBtn* m_townZoneBtn = nullptr;
    CvUIBtn* m_forestZoneBtn = nullptr;
    CvUIBtn* m_swampZoneBtn = nullptr;
    CvUIBtn* m_cavesZoneBtn = nullptr;
    CvUIBtn* m_lavaZoneBtn = nullptr;
    CvUIBtn* m_castleZoneBtn = nullptr;

private:
    CvCallbackList ZoneTouched;
};
}
