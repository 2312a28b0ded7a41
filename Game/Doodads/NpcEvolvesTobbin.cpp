/*
 * Sets the evolvesTobbin flag on the Npc of the same object, once, in Start.
 */
#include "Game/Doodads/NpcEvolvesTobbin.h"

#include "Game/Characters/Npc.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
void NpcEvolvesTobbin::Start()
{
    Npc* enemy = get_gameObject()->GetComponent<Npc>();
    // Without an Npc nothing is marked and the component stays in place; the log entry names the
    // object.
    if (enemy == nullptr)
    {
        Framework::LogError(Framework::RealTimeInBraces() + "NpcEvolvesTobbin on " +
                            Framework::Utf8(get_gameObject()->get_name()) + " has no enemy to mark.");
        return;
    }
    enemy->set_evolvesTobbin(true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::NpcEvolvesTobbin)
{
    SCRIPT_METHOD(Start);
}
