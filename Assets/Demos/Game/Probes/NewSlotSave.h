// NewSlotSave: a stand-in for the save points the game's real levels will bring. Placed in the
// first level's scene, it saves the slot in play once at Start when the slot has no readable file
// yet (a new game, or an unreadable slot the player chose to start over), so a new game's slot
// exists from its first room on; a slot that already has progress is left for the level's own saves.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class NewSlotSave : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(NewSlotSave, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "NewSlotSave")
public:
    void Start();
};
