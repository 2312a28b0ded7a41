/*
 * Logs three kinds of enemy event from the game's bus, with one handler function per kind. Listen
 * adds or removes all three together, and the handlers need no target because they work from the
 * event record alone.
 */
#include "Assets/Demos/Game/Probes/EnemyBusLog.h"

#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/EngineAssembly.h"

namespace
{
// The first parameter is the handler's target, null here. The cast of the record is unchecked and
// holds only because Listen registers this function for EnemyHitEvent; the two handlers below
// depend on their own event types in the same way.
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

namespace DemoEnemyBusLog
{
// Callers pair a true call with a later false one, since nothing here remembers whether the
// listeners are already added.
void Listen(bool listen)
{
    EventBus* bus = EventBus::get_instance();
    if (listen)
    {
        bus->AddListener<EnemyHitEvent>(EventBusHandler::Make(&LogEnemyHit, nullptr));
        bus->AddListener<TobbinKilledEnemyEvent>(EventBusHandler::Make(&LogEnemyKill, nullptr));
        bus->AddListener<EnemyDiedEvent>(EventBusHandler::Make(&LogEnemyDeath, nullptr));
        return;
    }
    // Removal names each handler by making it again from the same function and null target, so
    // these lines must mirror the adds above; a listener added there without its line here would
    // stay on the bus.
    bus->RemoveListener<EnemyHitEvent>(EventBusHandler::Make(&LogEnemyHit, nullptr));
    bus->RemoveListener<TobbinKilledEnemyEvent>(EventBusHandler::Make(&LogEnemyKill, nullptr));
    bus->RemoveListener<EnemyDiedEvent>(EventBusHandler::Make(&LogEnemyDeath, nullptr));
}
}
