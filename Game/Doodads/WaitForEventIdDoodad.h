// The base of doodads that wait for event ids: while enabled it listens for IdEvents and hands
// the ones its EventIdParameter names to OnEventId.
#pragma once

#include "Game/DoodadBase/Doodad.h"

class IdEvent;

namespace Corvane::Speck
{
class WaitForEventIdDoodad : public Doodad
{
    SCRIPT_CLASS(WaitForEventIdDoodad, Doodad, kGameAssemblyName, "Corvane.Speck", "WaitForEventIdDoodad")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    virtual void OnEventId(ScriptString* eventIdThatJustWentOff) = 0;

    void OnEnable();
    void OnDisable();
    void HandleIdEvent(IdEvent* e);
    // A non-empty id of the EventIdParameter equal to `id`; false before the first OnInit, with a
    // warning.
    bool IsSignificant(ScriptString* id);
};
}
