// Actions on other machines' variables in stored machines: the typed pairs, the machine found
// by name (the first as fallback) and kept for the object, the lookups' defaults and reports, the
// any-kind copies through FsmVar records, and the other machine's active state.
#include "Kits/StateActions/MachineVariables/FsmVariableActions.h"
#include "Kits/StateKit/FsmVariables.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;

namespace StateActionsTests
{
namespace
{
// Puts two machines into one scene, a holder with known variables and a reader or writer whose
// actions reach into it, and checks what crossed over. AddHolder makes the target, At builds the
// reference to its object, and Run makes the acting machine and gives it its first frame. Tests
// that look for reports count console warnings by text, which needs machine logs switched on after
// the acting machine exists and before that frame. Later steps change live variables through
// pointers and run further frames to see what an action has kept.
class MachineVariableActionsTest : public StateActionsTest
{
protected:
    // A machine on the object with a float "hp" and an int "score".
    StateKitFSM* AddHolder(SE::GameObject* owner, const char* name, float hp)
    {
        // Holders differ in "hp" and carry their own name in "tag", so a value that was read tells
        // which machine it came from. "score" starts at 3 in each of them, which the tests use as
        // the mark of an unwritten integer.
        return AddMachine(owner, Machine(name, {State("Idle", Json::array())},
                                         {Var("hp", "float", hp), Var("score", "int", 3), Var("tag", "string", name)}));
    }

    // Option 1 points an action at a given object, named after the "@", instead of the machine's
    // own. The tests create that object before the machine that refers to it.
    static Json At(const char* objectName)
    {
        return {{"ownerOption", 1}, {"gameObject", std::string("@") + objectName}};
    }

    // Machine logs on when asked: the new machine's initialisation turned them off.
    StateKitFSM* Run(Json actions, Json variables, bool withLogs = false)
    {
        StateKitFSM* component = AddMachine(NewGameObject("Reader"), Machine("reader", {State("Run", std::move(actions))},
                                                                            std::move(variables)));
        if (withLogs)
            EnableMachineLogs();
        // The entry actions run in this frame, so logs enabled any later would miss their
        // warnings.
        RunFrame();
        return component;
    }

    // Counts warnings that contain the text, each once. A shorter text matches more: "Could not
    // find FSM: " without a name covers a search for any machine.
    int Warnings(const char* text)
    {
        int count = 0;
        for (const std::string& warning : ConsoleTexts('W'))
            count += warning.find(text) != std::string::npos;
        return count;
    }
};
}

TEST_F(MachineVariableActionsTest, TypedGetsReadTheNamedMachineOrTheFirstAndDefaultsForMissingNames)
{
    SE::GameObject* holder = NewGameObject("Holder");
    AddHolder(holder, "first", 1.0f);
    AddHolder(holder, "second", 2.0f);
    // No machine is called "nobody", so the first one added answers with 1 and not the second with
    // 2. A variable that does not exist stores the type's default: "zero" goes from 9 to 0 instead
    // of keeping its value. The last getter has nowhere to store and only has to run through.
    StateKitFSM* reader = Run(
        {{{"type", "GetFsmFloat"}, {"gameObject", At("Holder")}, {"fsmName", "nobody"}, {"variableName", "hp"},
          {"storeValue", Bound("fallback")}},
         {{"type", "GetFsmInt"}, {"gameObject", At("Holder")}, {"variableName", "missing"}, {"storeValue", Bound("zero")}},
         {{"type", "GetFsmString"}, {"gameObject", At("Holder")}, {"fsmName", "first"}, {"variableName", "tag"},
          {"storeValue", NoneValue()}}},
        {Var("fallback", "float", -1.0), Var("zero", "int", 9)});
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(reader, "fallback"), 1.0f);
    EXPECT_EQ(ValueOf<FsmInt>(reader, "zero"), 0);
}

TEST_F(MachineVariableActionsTest, TheMachineFoundForAnObjectIsKeptWhenOnlyTheNameChanges)
{
    SE::GameObject* holder = NewGameObject("Holder");
    AddHolder(holder, "first", 1.0f);
    StateKitFSM* second = AddHolder(holder, "second", 2.0f);
    StateKitFSM* reader = Run({{{"type", "GetFsmFloat"}, {"gameObject", At("Holder")}, {"fsmName", "first"},
                                {"variableName", "hp"}, {"storeValue", Bound("read")}, {"everyFrame", true}}},
                              {Var("read", "float", 0.0)});
    // Written straight into the running action, so the next update sees the new name without
    // entering the state again.
    ActionOf<Actions::GetFsmFloat>(reader, "Run", 0)->fsmName->value = Text("second");
    // The second machine now holds 5 and the first still 1, so the value read after the frame
    // shows which of them the action used.
    static_cast<FsmFloat*>(Variable(second, "hp"))->value = 5.0f;
    RunFrame();
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(reader, "read"), 1.0f);
}

TEST_F(MachineVariableActionsTest, TypedSetsWriteEvenANoneConstantAndReportAMissingMachineEachRun)
{
    StateKitFSM* holder = AddHolder(NewGameObject("Holder"), "ai", 1.0f);
    NewGameObject("Empty");
    // The first two actions run once on entry. The third repeats because its object carries no
    // machine at all, and a failed search does not stop it from searching and reporting again.
    StateKitFSM* writer = AddMachine(
        NewGameObject("Writer"),
        Machine("writer", {State("Run", {{{"type", "SetFsmFloat"}, {"gameObject", At("Holder")}, {"fsmName", "ai"},
                                          {"variableName", "hp"}, {"setValue", 4.5}},
                                         {{"type", "SetFsmInt"}, {"gameObject", At("Holder")}, {"variableName", "score"},
                                          {"setValue", NoneValue()}},
                                         {{"type", "SetFsmFloat"}, {"gameObject", At("Empty")}, {"fsmName", "ai"},
                                          {"variableName", "hp"}, {"setValue", 1.0}, {"everyFrame", true}}})}));
    (void)writer;
    EnableMachineLogs();
    RunFrames(3);
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(holder, "hp"), 4.5f);
    // The unset constant was written as 0 over the 3 the holder started with.
    EXPECT_EQ(ValueOf<FsmInt>(holder, "score"), 0);
    // On entry and in each of the three frames' updates.
    EXPECT_EQ(Warnings("Could not find FSM: ai"), 4);
}

TEST_F(MachineVariableActionsTest, AMachineWhoseComponentWasDestroyedIsMissingForTheTypedPairs)
{
    SE::GameObject* holderObject = NewGameObject("Holder");
    StateKitFSM* holder = AddHolder(holderObject, "ai", 1.0f);
    // Both actions repeat, so they have already found and kept the machine when it is destroyed.
    // The first frame must work without a warning, or the later count would not be about the
    // destruction.
    StateKitFSM* reader = Run({{{"type", "GetFsmFloat"}, {"gameObject", At("Holder")}, {"fsmName", "ai"},
                                {"variableName", "hp"}, {"storeValue", Bound("read")}, {"everyFrame", true}},
                               {{"type", "SetFsmInt"}, {"gameObject", At("Holder")}, {"fsmName", "ai"},
                                {"variableName", "score"}, {"setValue", 8}, {"everyFrame", true}}},
                              {Var("read", "float", 0.0)}, true);
    ASSERT_FLOAT_EQ(ValueOf<FsmFloat>(reader, "read"), 1.0f);
    ASSERT_EQ(Warnings("Could not find FSM: "), 0);
    FsmInt* score = static_cast<FsmInt*>(Variable(holder, "score"));
    // Sets marks while the machine is still there. A getter that kept reading the destroyed
    // machine would store 7, and a setter that kept writing would turn the 3 back into 8.
    static_cast<FsmFloat*>(Variable(holder, "hp"))->value = 7.0f;
    score->value = 3;
    // The object stays; only its machine goes.
    SE::Object::DestroyImmediate(holder);
    // Engine objects convert to false once destroyed, so this confirms that only the component
    // went and the lookup by object still has a target.
    ASSERT_TRUE(SE::Object::op_Implicit(holderObject));
    RunFrames(2);
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(reader, "read"), 1.0f);
    EXPECT_EQ(score->value, 3);
    // The getter and the setter together log two warnings over the two frames, not four.
    EXPECT_EQ(Warnings("Could not find FSM: ai"), 2);
}

TEST_F(MachineVariableActionsTest, SetFsmGameObjectWritesOnlyTheMachinesOwnVariables)
{
    FsmVariables* globals = FsmVariables::get_GlobalVariables();
    // The globals are shared by the whole process. The old array is kept here and put back at the
    // end, or later tests would see "shared" as well.
    ScriptArrayOf<FsmGameObject*>* before = globals->gameObjectVariables;
    auto* global = ScriptNew<FsmGameObject>(Text("shared"));
    globals->set_GameObjectVariables(ScriptNewArray<FsmGameObject*>(1));
    (*globals->gameObjectVariables)[0] = global;
    StateKitFSM* holder = AddMachine(NewGameObject("Holder"),
                                     Machine("holder", {State("Idle", Json::array())}, {Var("own", "gameObject")}));
    // Both writes use the same value and differ only in the name. "shared" exists only among the
    // globals and must be reported as missing, while "own" belongs to the holder and is filled.
    Run({{{"type", "SetFsmGameObject"}, {"gameObject", At("Holder")}, {"variableName", "shared"}, {"setValue", "@Holder"}},
         {{"type", "SetFsmGameObject"}, {"gameObject", At("Holder")}, {"variableName", "own"}, {"setValue", "@Holder"}}},
        Json::array(), true);
    EXPECT_FALSE(global->value);
    EXPECT_TRUE(ValueOf<FsmGameObject>(holder, "own"));
    EXPECT_EQ(Warnings("Could not find variable: shared"), 1);
    // The checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    // An ASSERT would return early and leave the globals replaced.
    globals->set_GameObjectVariables(before);
}

TEST_F(MachineVariableActionsTest, GetFsmStateKeepsTheFirstMachineItFound)
{
    AddMachine(NewGameObject("First"), Machine("first", {State("Patrol", Json::array())}));
    SE::GameObject* second = NewGameObject("Second");
    AddMachine(second, Machine("second", {State("Sleep", Json::array())}));
    // The object comes from a variable, so the test can point the action elsewhere while it runs.
    StateKitFSM* reader =
        Run({{{"type", "GetFsmState"}, {"gameObject", {{"ownerOption", 1}, {"gameObject", Bound("target")}}},
              {"storeResult", Bound("state")}, {"everyFrame", true}}},
            {Var("target", "gameObject", "@First"), Var("state", "string", "")});
    EXPECT_EQ(UTF8(ValueOf<FsmString>(reader, "state")), "Patrol");
    // Here the object itself changes, not just a name. The action still reports "Patrol" and not
    // "Sleep", so it does not search again once it holds a machine.
    static_cast<FsmGameObject*>(Variable(reader, "target"))->value = second;
    RunFrame();
    EXPECT_EQ(UTF8(ValueOf<FsmString>(reader, "state")), "Patrol");
}

TEST_F(MachineVariableActionsTest, AnyKindCopiesMoveValuesBetweenVariablesOfOneKindOnly)
{
    AddHolder(NewGameObject("Holder"), "ai", 6.0f);
    auto record = [](const char* name, int type) {
        return Json{{"variableName", name}, {"useVariable", true}, {"type", type}};
    };
    // A record names a variable and its kind, and the copy lands in the reader's variable of that
    // name. The kinds used are 0 for "hp", 1 for "score" and 4 for "tag". "score" is an integer in
    // the holder but a text in the reader, so no value passes. "absent" exists in neither machine
    // and is the one that gets reported.
    StateKitFSM* reader = Run(
        {{{"type", "GetFsmVariable"}, {"gameObject", At("Holder")}, {"storeValue", record("hp", 0)}},
         {{"type", "GetFsmVariables"},
          {"gameObject", At("Holder")},
          {"getVariables", {record("score", 1), record("tag", 4), record("absent", 0)}}}},
        {Var("hp", "float", 0.0), Var("score", "string", "kept"), Var("tag", "string", "")}, true);
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(reader, "hp"), 6.0f);
    // The other machine's score is an integer: a text of that name is left as it was.
    EXPECT_EQ(UTF8(ValueOf<FsmString>(reader, "score")), "kept");
    EXPECT_EQ(UTF8(ValueOf<FsmString>(reader, "tag")), "ai");
    EXPECT_EQ(Warnings("Missing Variable: absent"), 1);
}

TEST_F(MachineVariableActionsTest, SetFsmVariableWritesItsRecordIntoTheOtherMachinesVariableOfThatName)
{
    StateKitFSM* holder = AddHolder(NewGameObject("Holder"), "ai", 1.0f);
    // The first record is bound to the writer's "mine", so its 2.5 arrives in "hp" although the
    // names differ: the target is chosen by "variableName" of the action, not of the record. The
    // second holds a float constant for the integer "score". The third names no variable of the
    // holder.
    Run({{{"type", "SetFsmVariable"}, {"gameObject", At("Holder")}, {"variableName", "hp"},
          {"setValue", {{"variableName", "mine"}, {"useVariable", true}, {"type", 0}}}},
         {{"type", "SetFsmVariable"}, {"gameObject", At("Holder")}, {"variableName", "score"},
          {"setValue", {{"type", 0}, {"floatValue", 8.0}}}},
         {{"type", "SetFsmVariable"}, {"gameObject", At("Holder")}, {"variableName", "absent"},
          {"setValue", {{"type", 0}, {"floatValue", 8.0}}}}},
        {Var("mine", "float", 2.5)}, true);
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(holder, "hp"), 2.5f);
    // A record of another kind writes nothing.
    EXPECT_EQ(ValueOf<FsmInt>(holder, "score"), 3);
    EXPECT_EQ(Warnings("Missing Variable: absent"), 1);
}

TEST_F(MachineVariableActionsTest, SetAllFsmGameObjectOnlyFinishesOrStays)
{
    // Neither action is given an object or a value. The only visible effect is the life cycle: one
    // run finishes the action, and "everyFrame" keeps it active.
    StateKitFSM* once = Run({{{"type", "SetAllFsmGameObject"}}}, Json::array());
    StateKitFSM* always = Run({{{"type", "SetAllFsmGameObject"}, {"everyFrame", true}}}, Json::array());
    EXPECT_TRUE(ActionOf<FsmStateAction>(once, "Run", 0)->finished);
    EXPECT_TRUE(ActionOf<FsmStateAction>(always, "Run", 0)->active);
}
}
