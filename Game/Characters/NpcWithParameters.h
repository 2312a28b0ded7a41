// Kept for older data: a plain Npc.
#pragma once

#include "Game/Characters/Npc.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
class NpcWithParameters : public Npc
{
    SCRIPT_CLASS(NpcWithParameters, Npc, kGameAssemblyName, "", "NpcWithParameters")
};
}
