#include "Game/Doodads/NpcEvolvesTobbin.h"

#include "Game/Characters/Npc.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
void NpcEvolvesTobbin::Start()
{
    Framework::Required(get_gameObject()->GetComponent<Npc>())->set_evolvesTobbin(true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::NpcEvolvesTobbin)
{
    SCRIPT_METHOD(Start);
}
