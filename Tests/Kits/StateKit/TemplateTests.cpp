// Templates: overrides made from a template's variables, applied by name, and a template run as
// a sub machine whose override takes the hosting machine's variable; a component running a
// template runs a copy of its machine.
#include <vector>

#include <gc/gc_allocator.h>

#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmTemplateControl.h"
#include "Kits/StateKit/FsmVariables.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"

namespace StateKitTests
{
// Creates its sub machine when woken; each entry passes the current values in.
class RunTemplateAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(RunTemplateAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "RunTemplateAction")
public:
    StateWorks::StateKit::FsmTemplateControl* control;

    StateWorks::StateKit::Fsm* get_SubFsm() const { return m_SubFsm; }
    void Awake() override { m_SubFsm = get_Fsm()->CreateSubFsm(control); }
    void OnEnter() override
    {
        // Order matters: this reads the host's variables into the overrides, and ApplyOverrides
        // then writes them to the sub machine. The other way round, the sub machine would get the
        // values of the previous entry.
        control->UpdateValues();
        control->ApplyOverrides(m_SubFsm);
    }

private:
    StateWorks::StateKit::Fsm* m_SubFsm;
};

SCRIPT_MEMBERS(RunTemplateAction)
{
    SCRIPT_FIELD(control);
    // Awake makes the sub machine anew for each loaded action, so the reference is kept out of the
    // stored data.
    SCRIPT_FIELD(m_SubFsm).Private().NotSerialized();
}
}

namespace
{
namespace SK = StateWorks::StateKit;
using StateKitTests::Text;
using StateKitTests::UTF8;

// Holds its templates in storage the garbage collector scans; the contents of a plain heap vector
// would not keep them alive.
class StateKitTemplateTest : public StateKitTests::StateKitTest
{
protected:
    // Templates are not game objects, so the id list of the base class does not cover them. They
    // are destroyed first, because the base class then resets the kit's process state.
    void TearDown() override
    {
        for (SK::FsmTemplate* made : m_Templates)
            RevazErevav::Object::DestroyImmediate(made);
        m_Templates.clear();
        StateKitTest::TearDown();
    }

    // A template whose machine has float "speed" 3 and bool "loop" true.
    SK::FsmTemplate* NewTemplate()
    {
        auto* made = RevazErevav::ScriptableObject::CreateInstance<SK::FsmTemplate>();
        // Recorded at once, so the template stays reachable while its machine is built and is
        // destroyed even when an ASSERT ends the test early.
        m_Templates.push_back(made);
        made->fsm = StateKitTests::BuildMachine("Template", {{"Run", {}, {}}});
        SK::FsmVariables* variables = made->fsm->variables;
        variables->floatVariables = ScriptNewArray<SK::FsmFloat*>(1);
        (*variables->floatVariables)[0] = ScriptNew<SK::FsmFloat>(Text("speed"));
        (*variables->floatVariables)[0]->value = 3.0f;
        variables->boolVariables = ScriptNewArray<SK::FsmBool*>(1);
        (*variables->boolVariables)[0] = ScriptNew<SK::FsmBool>(Text("loop"));
        (*variables->boolVariables)[0]->value = true;
        return made;
    }

    // Where the collector sees them.
    std::vector<SK::FsmTemplate*, traceable_allocator<SK::FsmTemplate*>> m_Templates;
};

TEST_F(StateKitTemplateTest, OverridesFollowTheTemplatesVariablesAndApplyByName)
{
    SK::FsmTemplate* source = NewTemplate();
    auto* control = ScriptNew<SK::FsmTemplateControl>();
    control->SetFsmTemplate(source);
    // One override per template variable, the float ahead of the bool; the indices below rely on
    // that order.
    ASSERT_EQ(control->fsmVarOverrides->GetLength(), 2);
    SK::FsmVarOverride* speed = (*control->fsmVarOverrides)[0];
    SK::FsmVarOverride* loop = (*control->fsmVarOverrides)[1];
    EXPECT_EQ(UTF8(speed->variable->name), "speed");
    EXPECT_EQ(speed->fsmVar->floatValue, 3.0f);
    EXPECT_EQ(UTF8(loop->variable->name), "loop");
    EXPECT_TRUE(loop->fsmVar->boolValue);
    EXPECT_FALSE(speed->isEdited);

    // A variable the template gained is appended; the others keep their values.
    speed->fsmVar->floatValue = 8.0f;
    source->fsm->variables->intVariables = ScriptNewArray<SK::FsmInt*>(1);
    (*source->fsm->variables->intVariables)[0] = ScriptNew<SK::FsmInt>(Text("count"));
    control->UpdateOverrides();
    ASSERT_EQ(control->fsmVarOverrides->GetLength(), 3);
    // Compares the object itself: a rebuilt override would have lost the 8 set above.
    EXPECT_EQ((*control->fsmVarOverrides)[0], speed);
    EXPECT_EQ(UTF8((*control->fsmVarOverrides)[2]->variable->name), "count");

    // Applied by name: a set without the name is left alone, a later one with it takes the value.
    auto* without = ScriptNew<SK::FsmVariables>();
    // Finding no "speed" here must not spoil the override, since the next Apply has to look the
    // name up afresh in another set.
    speed->Apply(without);
    auto* with = ScriptNew<SK::FsmVariables>();
    with->floatVariables = ScriptNewArray<SK::FsmFloat*>(1);
    (*with->floatVariables)[0] = ScriptNew<SK::FsmFloat>(Text("speed"));
    speed->Apply(with);
    EXPECT_EQ((*with->floatVariables)[0]->value, 8.0f);

    SK::Fsm* instance = control->InstantiateFsm();
    EXPECT_EQ(control->get_RunFsm(), instance);
    EXPECT_EQ(instance->GetFsmFloat(Text("speed"))->value, 8.0f);
    // Would read 8 if the control ran the template's own machine and not a copy.
    EXPECT_EQ(source->fsm->GetFsmFloat(Text("speed"))->value, 3.0f);

    control->SetFsmTemplate(nullptr);
    // Without a template the override array is empty, not null, so its length can still be read.
    EXPECT_EQ(control->fsmVarOverrides->GetLength(), 0);
}

TEST_F(StateKitTemplateTest, SubMachineTakesTheHostsVariableOnEnteringTheState)
{
    SK::FsmTemplate* source = NewTemplate();
    // Replaces the "speed" float from NewTemplate. The "loop" bool stays, but floats come first,
    // so "hp" is override 0.
    source->fsm->variables->floatVariables = ScriptNewArray<SK::FsmFloat*>(1);
    (*source->fsm->variables->floatVariables)[0] = ScriptNew<SK::FsmFloat>(Text("hp"));
    (*source->fsm->variables->floatVariables)[0]->value = 1.0f;

    auto* action = ScriptNew<StateKitTests::RunTemplateAction>();
    action->control = ScriptNew<SK::FsmTemplateControl>();
    // Overrides are made from the variables present at this call, so "hp" has to be in the
    // template already.
    action->control->SetFsmTemplate(source);
    SK::FsmVarOverride* hp = (*action->control->fsmVarOverrides)[0];
    ASSERT_EQ(UTF8(hp->variable->name), "hp");
    // The value comes from the host's own "hp".
    hp->fsmVar->useVariable = true;
    hp->fsmVar->get_NamedVar()->useVariable = true;

    SK::Fsm* host = StateKitTests::BuildMachine("Host", {{"A", {}, {}}});
    // SaveActions writes the action into the state's stored data. The checks below therefore ask
    // the machine for the action it loaded and do not look at this instance.
    auto* actions = ScriptNewArray<SK::FsmStateAction*>(1);
    (*actions)[0] = action;
    (*host->states)[0]->actionData->SaveActions(actions);
    host->variables->floatVariables = ScriptNewArray<SK::FsmFloat*>(1);
    (*host->variables->floatVariables)[0] = ScriptNew<SK::FsmFloat>(Text("hp"));
    (*host->variables->floatVariables)[0]->value = 7.0f;
    AddMachine(NewGameObject("Hero"), host);
    // The component's Start comes with this frame; state A has to be entered for OnEnter to pass
    // the host's value on.
    RunFrame();

    auto* loaded = ActionOf<StateKitTests::RunTemplateAction>(host, "A", 0);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->get_SubFsm(), nullptr);
    EXPECT_EQ(loaded->get_SubFsm()->host, host);
    // The host finds the sub machine by its machine name, "Template", which NewTemplate gave to
    // BuildMachine.
    EXPECT_EQ(host->GetSubFsm(Text("Template")), loaded->get_SubFsm());
    EXPECT_EQ(loaded->control->get_ID(), 0);
    // The three values differ in origin: 7 is the host's and 1 the template's. Reading 7 here
    // shows the path from host variable through override to sub machine, and the next check shows
    // that the template was not written to.
    EXPECT_EQ(loaded->get_SubFsm()->GetFsmFloat(Text("hp"))->value, 7.0f);
    EXPECT_EQ(source->fsm->GetFsmFloat(Text("hp"))->value, 1.0f);
    EXPECT_TRUE(ConsoleTexts('E').empty());
}

// Loading binds an override to the template's variable of its name; one the template lacks keeps
// its name, so that each application looks it up again.
TEST_F(StateKitTemplateTest, AnOverrideTheTemplateLacksKeepsItsNameThroughTheLoad)
{
    SK::FsmTemplate* source = NewTemplate();
    auto* action = ScriptNew<StateKitTests::RunTemplateAction>();
    action->control = ScriptNew<SK::FsmTemplateControl>();
    action->control->SetFsmTemplate(source);
    // Starts as the override for "speed". Its variable is then swapped for one named "gone", which
    // matches neither "speed" nor "loop" in the template.
    SK::FsmVarOverride* gone = (*action->control->fsmVarOverrides)[0];
    gone->variable = ScriptNew<SK::FsmFloat>(Text("gone"));
    gone->variable->useVariable = true;
    SK::Fsm* host = StateKitTests::BuildMachine("Host", {{"A", {}, {}}});
    auto* actions = ScriptNewArray<SK::FsmStateAction*>(1);
    (*actions)[0] = action;
    (*host->states)[0]->actionData->SaveActions(actions);
    AddMachine(NewGameObject("Hero"), host);
    RunFrame();

    auto* loaded = ActionOf<StateKitTests::RunTemplateAction>(host, "A", 0);
    ASSERT_NE(loaded, nullptr);
    SK::FsmVarOverride* kept = (*loaded->control->fsmVarOverrides)[0];
    // The lookup during the load finds nothing; a null variable here would mean the name is lost
    // and no later application could search for it.
    ASSERT_NE(kept->variable, nullptr);
    EXPECT_EQ(UTF8(kept->variable->name), "gone");
}

TEST_F(StateKitTemplateTest, ComponentRunsACopyOfItsTemplatesMachine)
{
    SK::FsmTemplate* source = NewTemplate();
    SK::StateKitFSM* component =
        AddMachine(NewGameObject("Hero"), StateKitTests::BuildMachine("Mine", {{"A", {}, {}}}));
    component->SetFsmTemplate(source);
    // Read only after SetFsmTemplate, which replaces the machine that AddMachine put in.
    SK::Fsm* running = component->fsm;
    EXPECT_NE(running, source->fsm);
    // The copy takes over the name of the machine it replaces, while its variables and states come
    // from the template.
    EXPECT_EQ(UTF8(running->name), "Mine");
    EXPECT_FALSE(running->usedInTemplate);
    // Separate variable objects with equal values: a change to "speed" in the running machine
    // leaves the template's at 3.
    EXPECT_NE(running->GetFsmFloat(Text("speed")), source->fsm->GetFsmFloat(Text("speed")));
    EXPECT_EQ(running->GetFsmFloat(Text("speed"))->value, 3.0f);
    EXPECT_NE(running->GetState(Text("Run")), nullptr);
}

// A template machine's empty event slots stay empty in the copy the component runs, which then
// initialises and runs like any other.
TEST_F(StateKitTemplateTest, EmptyEventSlotsOfTheTemplateStayEmptyInTheCopy)
{
    SK::FsmTemplate* source = NewTemplate();
    // Replaces the machine from NewTemplate, which has no transitions and so no events; this one
    // lists exactly one, GO.
    source->fsm = StateKitTests::BuildMachine("Template", {{"Run", {}, {{"GO", "Done"}}}, {"Done", {}, {}}});
    ScriptArrayOf<SK::FsmEvent*>* stored = source->fsm->events;
    // One slot longer than before, so 2 in all: GO goes back into slot 0, and slot 1 is never
    // filled and stays null.
    source->fsm->events = ScriptNewArray<SK::FsmEvent*>(stored->GetLength() + 1);
    (*source->fsm->events)[0] = (*stored)[0];
    source->fsm->ExposedEvents->Add(nullptr);
    SK::StateKitFSM* component =
        AddMachine(NewGameObject("Hero"), StateKitTests::BuildMachine("Mine", {{"A", {}, {}}}));
    component->SetFsmTemplate(source);
    SK::Fsm* running = component->fsm;
    ASSERT_EQ(running->events->GetLength(), 2);
    EXPECT_EQ((*running->events)[1], nullptr);
    EXPECT_EQ((*running->ExposedEvents)[0], nullptr);
    // Lets the component start, so the machine is in Run when GO arrives.
    RunFrame();
    component->SendEvent(Text("GO"));
    // No frame runs between sending and checking, so the switch from Run to Done has to happen
    // within SendEvent.
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "Done");
}
}
