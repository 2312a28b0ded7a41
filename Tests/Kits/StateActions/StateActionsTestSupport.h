// The action library's tests: the engine started once with the state-machine kit's module, a test
// clock driving the engine's time, machines written from their readable descriptions (the machine
// writer's form: actions by class name, parameters by field name as constants, {"var": name} or
// {"none": true}) through ActionData.SaveActions and loaded back by the runtime's CreateAction,
// frames through the player loop on a recording device, and the console lines of the run.
//
// In a description, a text "@Name" where an object is expected is the test's game object of that
// name (made with NewGameObject).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kits/StateKit/StateKitFSM.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace StateActionsTests
{
using SerializedTools::Json;

ScriptString* Text(const char* text);
std::string UTF8(const ScriptString* text);

struct ConsoleLine
{
    char level; // 'I', 'W' or 'E'
    std::string text;
};

class StateActionsTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new game object, destroyed at tear-down; descriptions name it "@name".
    RevazErevav::GameObject* NewGameObject(const char* name);
    // Another engine object the test made, named by descriptions and destroyed at tear-down.
    void Keep(RevazErevav::Object* object);
    // The machine of the description on a new component of the game object, woken and enabled.
    StateWorks::StateKit::StateKitFSM* AddMachine(RevazErevav::GameObject* owner, const char* description);
    StateWorks::StateKit::StateKitFSM* AddMachine(RevazErevav::GameObject* owner, const Json& description);
    // The runtime turns machine logs off whenever a machine initialises; this turns them on again.
    void EnableMachineLogs();
    // A machine on a new game object whose one state "Run" holds the actions, after its frames.
    StateWorks::StateKit::StateKitFSM* RunInState(Json actions, Json variables, int frames = 1);

    // One player-loop frame; the clock moves by the frame time first (0.02 s at the start).
    void RunFrame();
    void RunFrames(int count);
    void SetFrameTime(float seconds);

    // The action of that index in the named state of the component's machine, as its class.
    template <class T>
    T* ActionOf(StateWorks::StateKit::StateKitFSM* component, const char* stateName, int index)
    {
        StateWorks::StateKit::FsmState* state = component->get_Fsm()->GetState(Text(stateName));
        return state != nullptr ? static_cast<T*>((*state->get_Actions())[index]) : nullptr;
    }
    std::string ActiveState(StateWorks::StateKit::StateKitFSM* component);
    // A variable of the component's machine, found by name (none when missing), and its value.
    StateWorks::StateKit::NamedVariable* Variable(StateWorks::StateKit::StateKitFSM* component, const char* name);
    template <class V>
    auto ValueOf(StateWorks::StateKit::StateKitFSM* component, const char* name)
    {
        return static_cast<V*>(Variable(component, name))->value;
    }

    std::vector<std::string> ConsoleTexts(char level) const;
    const std::vector<ConsoleLine>& Console() const;
    void ClearConsole();

private:
    RecordingGfxDevice m_Device;
    GfxDevice* m_PreviousDevice = nullptr;
    std::vector<int32_t> m_ObjectIDs;
    float m_TimeScale = 1.0f;
};

// A state of the readable form: its actions and transitions (a single JSON object is taken as a
// list of one, however the compiler reads a braced list of one value).
Json State(const char* name, Json actions, Json transitions = Json::array());
Json Transition(const char* eventName, const char* toState);
// A machine of the readable form.
Json Machine(const char* name, Json states, Json variables = Json::array(), Json globalTransitions = Json::array());
// A variable of the readable form.
Json Var(const char* name, const char* type, Json value = nullptr);
// A parameter bound to the machine's variable of that name, and one marked None.
Json Bound(const char* variableName);
Json NoneValue();
}
