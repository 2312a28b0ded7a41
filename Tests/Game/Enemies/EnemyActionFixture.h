// Enemy actions in the enemy's own machine, as scene data holds them: the actions are written into
// a state's action data and loaded by the machine when it wakes. Helpers add states reached by
// global events (so a test reads which event an action sent from the active state), machine
// variables, a box controller that moves the enemy, a projectile prefab, and the hero at a place.
#pragma once

#include <initializer_list>

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmVariables.h"
#include "Tests/Game/Enemies/EnemyFixture.h"

namespace enemy_action_fixture
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;

class EnemyActionTest : public enemy_fixture::EnemyTest
{
protected:
    // The actions become the state's stored data; the machine loads fresh copies when it wakes.
    static void StoreActions(Fsm* machine, const char* stateName, std::initializer_list<FsmStateAction*> actions)
    {
        FsmState* state = machine->GetState(Framework::Text(stateName));
        auto* array = ScriptNewArray<FsmStateAction*>(static_cast<int32_t>(actions.size()));
        int32_t i = 0;
        for (FsmStateAction* action : actions)
            (*array)[i++] = action;
        state->actionData = ScriptNew<ActionData>();
        state->actionData->SaveActions(array);
        state->set_Actions(nullptr);
    }

    // The loaded action of that index in the state.
    template <class T>
    static T* Loaded(Npc* npc, const char* stateName, int32_t index = 0)
    {
        FsmState* state = npc->get_movementController()->get_movementFsm()->get_Fsm()->GetState(Framework::Text(stateName));
        return static_cast<T*>((*state->get_Actions())[index]);
    }

    static bool Active(FsmStateAction* action) { return action->get_Active(); }

    // Leaves the active state and enters the named one.
    static void Enter(Npc* npc, const char* stateName)
    {
        Fsm* machine = npc->get_movementController()->get_movementFsm()->get_Fsm();
        machine->SwitchState(machine->GetState(Framework::Text(stateName)));
    }

    // An enemy whose states hold the actions, not yet initialised.
    Npc* EnemyWith(std::initializer_list<FsmStateAction*> idle, std::initializer_list<FsmStateAction*> getHit = {},
                   std::initializer_list<FsmStateAction*> dead = {})
    {
        return MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) {
            StoreActions(machine, "idle", idle);
            StoreActions(machine, "getHit", getHit);
            StoreActions(machine, "dead", dead);
        });
    }

    // A living enemy whose "idle" state runs the actions.
    Npc* EnemyRunning(std::initializer_list<FsmStateAction*> idle, std::initializer_list<FsmStateAction*> getHit = {})
    {
        MakeLevel();
        Npc* npc = EnemyWith(idle, getHit);
        npc->OnInit(nullptr);
        return npc;
    }

    Tobbin* HeroAt(float x, float y)
    {
        Tobbin* hero = MakeHero();
        hero->get_transform()->set_position(RevazErevav::Vector3(x, y, 0.0f));
        return hero;
    }

    // A box controller for the enemy on its root, so velocities move it.
    static RigidbodySkinnedBoxController* GiveController(Npc* npc)
    {
        RevazErevav::GameObject* body = Object("Body");
        body->set_layer(TobbinLayers::_enemyCharacterControllers);
        body->get_transform()->set_position(npc->get_transform()->get_position());
        body->AddComponent<RevazErevav::BoxCollider>();
        auto* rigidbody = body->AddComponent<RevazErevav::Rigidbody>();
        rigidbody->set_useGravity(false);
        rigidbody->set_isKinematic(true);
        auto* controller = body->AddComponent<RigidbodySkinnedBoxController>();
        static_cast<NPCRigidbodyMovementController*>(npc->get_movementController())->m_rigidbodyController = controller;
        return controller;
    }

    // A living enemy whose "idle" state runs the actions, with states for the events its actions
    // send; `setUp` sees the machine before it wakes (variables, more states).
    template <class Kind = Npc>
    Kind* EnemySensing(std::initializer_list<FsmStateAction*> idle, std::initializer_list<const char*> events,
                       const std::function<void(Fsm*)>& setUp = {})
    {
        MakeLevel();
        Kind* npc = MakeEnemy<Kind>("Beetle(Clone)", true, [&](Fsm* machine) {
            StoreActions(machine, "idle", idle);
            for (const char* name : events)
                AddEventState(machine, name);
            if (setUp)
                setUp(machine);
        });
        npc->OnInit(nullptr);
        return npc;
    }

    // A solid box of that size on the layer.
    static RevazErevav::GameObject* Block(const char* name, int32_t layer, RevazErevav::Vector3 centre,
                                          RevazErevav::Vector3 size)
    {
        RevazErevav::GameObject* object = Object(name);
        object->set_layer(layer);
        object->get_transform()->set_position(centre);
        object->AddComponent<RevazErevav::BoxCollider>()->set_size(size);
        return object;
    }

    // A projectile with its detector standing in for its prefab, switched off so only copies fly.
    static Projectile* ProjectilePrefab()
    {
        RevazErevav::GameObject* object = Object("Shot");
        object->AddComponent<RevazErevav::Rigidbody>()->set_useGravity(false);
        auto* prefab = object->AddComponent<Projectile>();
        RevazErevav::GameObject* detector = Object("Detector");
        detector->set_layer(TobbinLayers::_enemyAttackColliders);
        detector->get_transform()->SetParent(object->get_transform(), false);
        auto* sphere = detector->AddComponent<RevazErevav::SphereCollider>();
        sphere->set_radius(0.05f);
        sphere->set_isTrigger(true);
        detector->AddComponent<AnimationHitDetector>();
        object->SetActive(false);
        return prefab;
    }

    // A state named after the event, entered whenever the machine gets that event.
    static void AddEventState(StateWorks::StateKit::Fsm* machine, const char* eventName)
    {
        using namespace StateWorks::StateKit;
        const int32_t states = machine->states->GetLength();
        auto* grown = ScriptNewArray<FsmState*>(states + 1);
        for (int32_t i = 0; i < states; ++i)
            (*grown)[i] = (*machine->states)[i];
        auto* state = ScriptNew<FsmState>(machine);
        state->name = Framework::Text(eventName);
        state->transitions = ScriptNewArray<FsmTransition*>(0);
        (*grown)[states] = state;
        machine->states = grown;

        const int32_t globals = machine->globalTransitions->GetLength();
        auto* transitions = ScriptNewArray<FsmTransition*>(globals + 1);
        for (int32_t i = 0; i < globals; ++i)
            (*transitions)[i] = (*machine->globalTransitions)[i];
        auto* transition = ScriptNew<FsmTransition>();
        auto* stored = ScriptNew<FsmEvent>();
        stored->name = Framework::Text(eventName);
        transition->fsmEvent = stored;
        transition->toState = Framework::Text(eventName);
        (*transitions)[globals] = transition;
        machine->globalTransitions = transitions;

        const int32_t events = machine->events->GetLength();
        auto* allEvents = ScriptNewArray<FsmEvent*>(events + 1);
        for (int32_t i = 0; i < events; ++i)
            (*allEvents)[i] = (*machine->events)[i];
        (*allEvents)[events] = ScriptNew<FsmEvent>(stored);
        machine->events = allEvents;
    }

    // An event as an action field holds it.
    static StateWorks::StateKit::FsmEvent* EventNamed(const char* name)
    {
        auto* stored = ScriptNew<StateWorks::StateKit::FsmEvent>();
        stored->name = Framework::Text(name);
        return stored;
    }

    // Machine variables of one kind, by name, appended to those already there.
    template <class Variable>
    static void AddVariables(ScriptArrayOf<Variable*>*& array, std::initializer_list<const char*> names)
    {
        const int32_t had = array != nullptr ? array->GetLength() : 0;
        auto* grown = ScriptNewArray<Variable*>(had + static_cast<int32_t>(names.size()));
        for (int32_t i = 0; i < had; ++i)
            (*grown)[i] = (*array)[i];
        int32_t i = had;
        for (const char* name : names)
            (*grown)[i++] = ScriptNew<Variable>(Framework::Text(name));
        array = grown;
    }

    static StateWorks::StateKit::Fsm* MachineOf(Npc* npc)
    {
        return npc->get_movementController()->get_movementFsm()->get_Fsm();
    }
};
}
