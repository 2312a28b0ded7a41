// The state-machine kit's tests: the engine started once with the kit's module, a test clock
// driving the engine's time manager, machines built in memory on game objects, frames run
// through the behaviour managers, and the console lines the kit writes.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/StateKitFSM.h"

class GameObject;

namespace StateKitTests
{
struct ConsoleLine
{
    char level; // 'I', 'W' or 'E'
    std::string text;
};

// The time each later frame advances the engine's clock by (0.02 s at the start of a test).
void SetTestFrameTime(float seconds);

struct TransitionSpec
{
    const char* eventName;
    const char* toState;
};

struct StateSpec
{
    const char* name;
    std::vector<const char*> actions; // full class names
    std::vector<TransitionSpec> transitions;
};

// Appends an action as stored: a registered action class with its default values, any other
// name alone.
void AddStoredAction(StateWorks::StateKit::ActionData* data, const char* fullName);

// A machine as stored: states with their action data and transitions (events named in them are
// listed in the machine's events too), the first state the start state.
StateWorks::StateKit::Fsm* BuildMachine(const char* machineName, std::initializer_list<StateSpec> states,
                                        std::initializer_list<TransitionSpec> globalTransitions = {});

ScriptString* Text(const char* text);
std::string UTF8(const ScriptString* text);

class StateKitTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new game object holding the machine on a state-machine component; woken and enabled
    // (the component's Start comes with the first frame).
    StateWorks::StateKit::StateKitFSM* AddMachine(::GameObject* gameObject, StateWorks::StateKit::Fsm* machine);
    ::GameObject* NewGameObject(const char* name);
    // The script instance of a new component of that script class on the game object.
    ScriptObject* AddScriptComponent(::GameObject* gameObject, ScriptClass* klass);
    // One frame: Start where due, Update, LateUpdate.
    void RunFrame();
    // The action of that index in the named state, as its class.
    template <class T>
    T* ActionOf(StateWorks::StateKit::Fsm* machine, const char* stateName, int index)
    {
        StateWorks::StateKit::FsmState* state = machine->GetState(Text(stateName));
        return state != nullptr ? static_cast<T*>((*state->get_Actions())[index]) : nullptr;
    }
    std::vector<std::string> ConsoleTexts(char level) const;

    // Destroyed at tear-down when still alive.
    std::vector<int32_t> m_GameObjectIDs;
};

// Every console line the kit wrote since the test began.
const std::vector<ConsoleLine>& CapturedConsole();
}
