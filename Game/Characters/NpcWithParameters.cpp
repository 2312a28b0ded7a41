/*
 * Marks the class obsolete in favour of Npc and registers no members.
 */
#include "Game/Characters/NpcWithParameters.h"

#include "Platform/ScriptRuntime/CoreLibrary.h"

SCRIPT_MEMBERS(Corvane::Speck::NpcWithParameters)
{
    builder.Attribute<System::ObsoleteAttribute>("Can just use normal Npc base class.");
}
