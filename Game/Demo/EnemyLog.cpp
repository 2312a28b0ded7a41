/*
 * Starts a room's hero and one enemy, and logs what happens to that enemy. Bus events are logged
 * by free functions that need no instance, while Update polls the enemy's dead state for changes.
 * The listeners last from Start to OnDestroy, so disabling the component does not silence them.
 */
#include "Game/Demo/EnemyLog.h"

#include <string>

#include "Game/Characters/Tobbin.h"
#include "Game/Enemies/Npc.h"
#include "Game/Events/EventRecords.h"
#include "ScriptEngine/Debug.h"

namespace
{
void LogEnemyHit(ScriptObject*, ScriptObject* record)
{
    RevazErevav::Debug::Log(Framework::Text("EnemyHitEvent " + Framework::Utf8(static_cast<EnemyHitEvent*>(record)->get_enemyId())));
}

void LogEnemyKill(ScriptObject*, ScriptObject* record)
{
    RevazErevav::Debug::Log(Framework::Text(
        "TobbinKilledEnemyEvent " + Framework::Utf8(static_cast<TobbinKilledEnemyEvent*>(record)->get_enemyId())));
}

void LogEnemyDeath(ScriptObject*, ScriptObject* record)
{
    RevazErevav::Debug::Log(
        Framework::Text("EnemyDiedEvent " + Framework::Utf8(static_cast<EnemyDiedEvent*>(record)->get_enemyId())));
}
}

void EnemyLog::Start()
{
    // Listeners go in before the hero and the enemy are initialised, so events raised during their
    // set-up are logged too.
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<EnemyHitEvent>(EventBusHandler::Make(&LogEnemyHit, nullptr));
    bus->AddListener<TobbinKilledEnemyEvent>(EventBusHandler::Make(&LogEnemyKill, nullptr));
    bus->AddListener<EnemyDiedEvent>(EventBusHandler::Make(&LogEnemyDeath, nullptr));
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
    // Logs changes only: an enemy that dies gives one "dead" line however many frames follow, and
    // one that comes back gives "alive". The IsAlive test comes first because the enemy object may
    // be gone by now.
    if (!Framework::IsAlive(m_npc) || m_npc->get_completelyDead() == m_loggedDead)
        return;
    m_loggedDead = m_npc->get_completelyDead();
    RevazErevav::Debug::Log(Framework::Text(Framework::Utf8(m_npc->get_npcId()) + (m_loggedDead ? " dead" : " alive")));
}

void EnemyLog::OnDestroy()
{
    // Each handler is built again from the same function and null target as in Start; keep the two
    // lists in step when adding an event.
    EventBus* bus = EventBus::get_instance();
    bus->RemoveListener<EnemyHitEvent>(EventBusHandler::Make(&LogEnemyHit, nullptr));
    bus->RemoveListener<TobbinKilledEnemyEvent>(EventBusHandler::Make(&LogEnemyKill, nullptr));
    bus->RemoveListener<EnemyDiedEvent>(EventBusHandler::Make(&LogEnemyDeath, nullptr));
}

SCRIPT_MEMBERS(EnemyLog)
{
    SCRIPT_FIELD(m_npc);
    SCRIPT_FIELD(m_loggedDead).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
}
