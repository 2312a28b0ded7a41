// The records raised on the event bus. Each is made by its sender for one raise; receivers read it.
#pragma once

#include "Game/Events/EventBus.h"

// The hero reached the level's end: the tally, the level record, the statistics, the HUD and the
// on-screen gamepad react.
class LevelEndReachedEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS(LevelEndReachedEvent, ScriptObject, kGameAssemblyName, "", "LevelEndReachedEvent")
};
