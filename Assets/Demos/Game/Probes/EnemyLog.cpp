/*
 * Runs a room with one hero and one enemy: Start connects the log and initialises both, Update
 * watches the enemy's dead flag, and OnDestroy disconnects the log. A missing hero or enemy is
 * logged as an error and the rest still runs.
 */
#include "Assets/Demos/Game/Probes/EnemyLog.h"

#include <string>

#include "Assets/Demos/Game/Probes/EnemyBusLog.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Debug.h"

void EnemyLog::Start()
{
    // The listeners go on first, so events raised while the hero and the enemy are initialised are
    // logged as well.
    DemoEnemyBusLog::Listen(true);
    if (Corvane::Speck::Tobbin* hero = Corvane::Speck::Tobbin::get_instance())
        hero->Init();
    else
        RevazErevav::Debug::LogError(Framework::Text("EnemyLog: the room has no hero"));
    if (Framework::IsAlive(m_npc))
        m_npc->OnInit(nullptr);
    else
        RevazErevav::Debug::LogError(Framework::Text("EnemyLog: the room has no enemy"));
}

void EnemyLog::Update()
{
    // The logged flag starts as false, so an enemy that starts alive gives no line. "alive" can
    // only follow an earlier "dead".
    if (!Framework::IsAlive(m_npc) || m_npc->get_completelyDead() == m_loggedDead)
        return;
    m_loggedDead = m_npc->get_completelyDead();
    RevazErevav::Debug::Log(Framework::Text(Framework::Utf8(m_npc->get_npcId()) + (m_loggedDead ? " dead" : " alive")));
}

void EnemyLog::OnDestroy()
{
    // Start adds the listeners even when the hero or the enemy is missing, so removing them needs
    // no condition.
    DemoEnemyBusLog::Listen(false);
}

SCRIPT_MEMBERS(EnemyLog)
{
    SCRIPT_FIELD(m_npc);
    SCRIPT_FIELD(m_loggedDead).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
}
