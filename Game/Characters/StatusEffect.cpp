/*
 * Ties an effect's life to the hero's: between Enter and Exit it listens for his death, which
 * leads to Finish. Finish only tells the Finished listeners; it does not call Exit itself.
 */
#include "Game/Characters/StatusEffect.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
namespace
{
void CallHandlePlayerDied(ScriptObject* target, ScriptObject* record)
{
    static_cast<StatusEffect*>(target)->HandlePlayerDied(static_cast<TobbinDeathEvent*>(record));
}
}

void StatusEffect::Enter()
{
    EventBus::get_instance()->AddListener<TobbinDeathEvent>(EventBusHandler::Make(&CallHandlePlayerDied, this));
    OnEnter();
}

void StatusEffect::Exit()
{
    // Function and target must be the same pair that Enter registered, or the listener would stay
    // behind.
    EventBus::get_instance()->RemoveListener<TobbinDeathEvent>(EventBusHandler::Make(&CallHandlePlayerDied, this));
    OnExit();
}

void StatusEffect::Finish()
{
    RaiseEvent(Finished, this);
}

void StatusEffect::HandlePlayerDied(TobbinDeathEvent*)
{
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::StatusEffect)
{
    SCRIPT_METHOD(Enter);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Exit);
    SCRIPT_METHOD(Finish);
    SCRIPT_METHOD(HandlePlayerDied);
}
