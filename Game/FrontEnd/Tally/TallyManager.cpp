/*
 * Starts the tally when the event bus reports the level's end. The component listens only between
 * OnEnable and OnDisable; the event reaches a free function, which casts its target back to the
 * manager and so leads to StartTally.
 */
#include "Game/FrontEnd/Tally/TallyManager.h"

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"

namespace Corvane::Speck
{
namespace
{
void TallyLevelEndHeard(ScriptObject* target, ScriptObject*)
{
    static_cast<TallyManager*>(target)->HandleLevelEndReached();
}
}

void TallyManager::OnEnable()
{
    EventBus::get_instance()->AddListener<LevelEndReachedEvent>(EventBusHandler::Make(&TallyLevelEndHeard, this));
}

void TallyManager::OnDisable()
{
    // The handler from OnEnable is not kept, so it is made again here from the same function and
    // target; the two calls must stay alike.
    EventBus::get_instance()->RemoveListener<LevelEndReachedEvent>(EventBusHandler::Make(&TallyLevelEndHeard, this));
}

void TallyManager::StartTally()
{
    StateWorks::StateKit::StateKitFSM* machine = Framework::Required(tallyFsm);
    // Enabled first, so that the machine is already on when the event is sent below. Without a
    // living hero only the healing is skipped.
    machine->set_enabled(true);
    if (Tobbin* hero = Tobbin::get_instance(); Framework::IsAlive(hero))
        Framework::Required(hero->get_healthController())->Heal(kFullHeal);
    machine->SendEvent(Framework::Text("FINISHED"));
}
}

SCRIPT_MEMBERS(Corvane::Speck::TallyManager)
{
    SCRIPT_FIELD(tallyFsm).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(StartTally);
    SCRIPT_METHOD(get_tallyFsm);
}
