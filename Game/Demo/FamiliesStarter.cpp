/*
 * Initialises the hero first and then the listed enemies in array order. A missing hero is logged
 * as an error, but the enemies still start.
 */
#include "Game/Demo/FamiliesStarter.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Enemies/Npc.h"
#include "ScriptEngine/Debug.h"

void FamiliesStarter::Start()
{
    if (Corvane::Speck::Tobbin* hero = Corvane::Speck::Tobbin::get_instance())
        hero->Init();
    else
        RevazErevav::Debug::LogError(Framework::Text("FamiliesStarter: the room has no hero"));
    // A null array ends the loop at once, and empty or destroyed entries are passed over.
    for (int32_t i = 0; m_npcs != nullptr && i < m_npcs->GetLength(); ++i)
        if (Corvane::Speck::Npc* npc = (*m_npcs)[i]; Framework::IsAlive(npc))
            npc->OnInit(nullptr);
}

SCRIPT_MEMBERS(FamiliesStarter)
{
    SCRIPT_FIELD(m_npcs);
    SCRIPT_METHOD(Start);
}
