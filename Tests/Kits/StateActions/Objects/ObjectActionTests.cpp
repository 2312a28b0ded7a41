// Actions on game objects in stored machines: copies placed at spawn points, empty objects,
// switching a subtree off and back on at exit, lookups by tag, name and path, parents and roots,
// the depth-first child search, wrapping and stepping through children, random picks,
// re-parenting, the closest object, tests and tags, and components added, removed and switched
// for the life of a state.
#include <string>
#include <vector>

#include "Kits/StateKit/FsmLog.h"
#include "Kits/StateActions/Objects/ComponentActions.h"
#include "Kits/StateActions/Objects/HierarchyActions.h"
#include "Kits/StateActions/Mesh/MeshActions.h"
#include "Kits/StateActions/Visibility/VisibilityActions.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "Tests/Kits/StateActions/ActionFamilyTestSupport.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;
using SE::Vector3;

namespace StateActionsTests
{
namespace
{
// Builds the target value that points an action at a given object instead of the machine's owner:
// `ownerOption` 1 makes the action read `gameObject`. The "@" prefix stands for the scene object
// of that name, so `NamedTarget("Root")` reaches the object made by `Placed("Root", ...)`. The
// tests place the object before they build a machine that names it.
Json NamedTarget(const char* objectName)
{
    return {{"ownerOption", 1}, {"gameObject", std::string("@") + objectName}};
}

// A state that runs the actions and leaves for "Done" after two frames.
Json LeavingAfterTwoFrames(const char* name, Json actions)
{
    // A lone action arrives as a JSON object and several arrive as an array; the lone one is
    // wrapped, because the wait below has to be appended to a list of actions.
    Json list = actions.is_object() ? Json::array({std::move(actions)}) : std::move(actions);
    // The wait holds the state open. A test frame lasts 0.02 s, so 0.03 s has not passed after one
    // frame (0.02) but has after two (0.04); then FINISHED takes the machine to "Done" and the
    // exit code of the actions runs.
    list.push_back({{"type", "Wait"}, {"time", 0.03}});
    return State(name, std::move(list), {Transition("FINISHED", "Done")});
}

// Fixture for all tests below. It puts the tag table into a known state around each test, destroys
// the script assets a test registered, and offers helpers that place objects in world space and
// read back what a machine stored.
class ObjectActionsTest : public StateActionsTest
{
protected:
    // The built-in tags ("Player", "MainCamera", ...) by name, as a loaded player has them.
    void SetUp() override
    {
        StateActionsTest::SetUp();
        TagManager::ResetDefaults();
    }
    void TearDown() override
    {
        // The base teardown goes first, and the script assets are looked up after it. An asset
        // that is gone by then is not found in the object map and is skipped.
        StateActionsTest::TearDown();
        for (int32_t id : m_Scripts)
            if (::Object* script = FindObjectInMap(id))
                DestroySingleObject(script);
        m_Scripts.clear();
        // Resetting the tags again on the way out keeps one test's tag table from reaching the
        // next test.
        TagManager::ResetDefaults();
    }
    // Instance ids of script assets created by a test, destroyed in `TearDown`. Ids are held
    // rather than pointers, so an asset that has died in the meantime gives a failed lookup and
    // not a dangling pointer. A test that creates a script asset has to add its id here.
    std::vector<int32_t> m_Scripts;
    // Creates a named object at a world position, under `parent` if one is given. The parent is
    // set first and the world position second, so `position` holds whatever the parent's placement
    // is: (5, 0, 0) under a parent at (1, 0, 0) stays at world x 5 and gets local x 4. In the
    // reverse order the result would depend on how `set_parent` treats the placement.
    SE::GameObject* Placed(const char* name, Vector3 position, SE::GameObject* parent = nullptr)
    {
        SE::GameObject* object = NewGameObject(name);
        if (parent != nullptr)
            object->get_transform()->set_parent(parent->get_transform());
        object->get_transform()->set_position(position);
        return object;
    }
    // Reads a game-object variable that an action filled and hands the object to `Keep`, since
    // objects made by an action did not come from `NewGameObject`. Null is returned as it is, so
    // the caller must assert before using the result.
    SE::GameObject* Stored(StateKitFSM* component, const char* variable)
    {
        SE::GameObject* object = ValueOf<FsmGameObject>(component, variable).Get();
        if (object != nullptr)
            Keep(object);
        return object;
    }
    // Copies the texts of the machine's own log into plain strings, in log order, so a test can
    // search them without touching the script objects. The test that uses it calls
    // `EnableMachineLogs` before the frame whose messages it wants.
    static std::vector<std::string> MachineLog(StateKitFSM* component)
    {
        std::vector<std::string> texts;
        KitList<FsmLogEntry*>* entries = component->get_Fsm()->get_MyLog()->entries;
        for (int32_t i = 0; i < entries->Count(); ++i)
            texts.push_back(UTF8((*entries)[i]->Text));
        return texts;
    }
};

// Compares component by component with a tolerance of 1e-4. Euler angles get no wrapping: 0 and
// 360 count as different, so expected angles must be written in the form the getter returns.
void ExpectNearVector(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
}

// Three creations in one state: a copy without a spawn point, a copy with a spawn point and an
// offset, and an empty object without a template. The template stands at (7, 7, 7), away from each
// expected position, so a copy that kept the template's placement would be noticed.
TEST_F(ObjectActionsTest, CopiesAreTurnedOneDegreeWithoutASpawnPointAndTakeTheSpawnPointsPlacementWithIt)
{
    Placed("Template", Vector3(7, 7, 7));
    SE::GameObject* spawn = Placed("Spawn", Vector3(1, 1, 0));
    spawn->get_transform()->set_eulerAngles(Vector3(0, 90, 0));
    StateKitFSM* component = RunInState(
        {{{"type", "CreateObject"}, {"gameObject", "@Template"}, {"storeObject", Bound("plain")}},
         {{"type", "CreateObject"},
          {"gameObject", "@Template"},
          {"spawnPoint", "@Spawn"},
          {"position", {0, 2, 0}},
          {"storeObject", Bound("spawned")}},
         {{"type", "CreateEmptyObject"}, {"storeObject", Bound("empty")}}},
        {Var("plain", "gameObject"), Var("spawned", "gameObject"), Var("empty", "gameObject")});

    SE::GameObject* plain = Stored(component, "plain");
    ASSERT_NE(plain, nullptr);
    ExpectNearVector(plain->get_transform()->get_position(), Vector3(0, 0, 0));
    // With neither a spawn point nor a rotation given, the copy ends up turned by one degree about
    // y, not by zero. Stored machines get this placement, so the odd degree is part of the
    // expected behaviour.
    ExpectNearVector(plain->get_transform()->get_eulerAngles(), Vector3(0, 1, 0));
    SE::GameObject* spawned = Stored(component, "spawned");
    ASSERT_NE(spawned, nullptr);
    // The given position is added to the spawn point's: (1, 1, 0) + (0, 2, 0) = (1, 3, 0). The
    // offset lies along y and the spawn point is turned about y, so this check does not tell
    // whether the offset is turned with the spawn point.
    ExpectNearVector(spawned->get_transform()->get_position(), Vector3(1, 3, 0));
    ExpectNearVector(spawned->get_transform()->get_eulerAngles(), Vector3(0, 90, 0));
    SE::GameObject* empty = Stored(component, "empty");
    ASSERT_NE(empty, nullptr);
    // Without a template the new object gets this fixed name, and the same one-degree turn as a
    // plain copy.
    EXPECT_EQ(UTF8(empty->get_name()), "EmptyObjectFromNull");
    ExpectNearVector(empty->get_transform()->get_eulerAngles(), Vector3(0, 1, 0));
}

// Root, child and grandchild are switched off on entry and must all be on again once the state is
// left, which shows that `resetOnExit` reaches as deep as `recursive` does.
TEST_F(ObjectActionsTest, ARecursiveDeactivationSwitchesEveryDescendantOffAndBackOnAtExit)
{
    SE::GameObject* root = Placed("Root", Vector3(0, 0, 0));
    SE::GameObject* child = Placed("Child", Vector3(0, 0, 0), root);
    SE::GameObject* grandchild = Placed("Grandchild", Vector3(0, 0, 0), child);
    StateKitFSM* component = AddMachine(
        NewGameObject("Switcher"),
        Machine("switch", {LeavingAfterTwoFrames("Off", {{"type", "ActivateGameObject"},
                                           {"gameObject", NamedTarget("Root")},
                                           {"activate", false},
                                           {"recursive", true},
                                           {"resetOnExit", true}}),
                           State("Done", Json::array())}));
    RunFrame();
    // `get_activeSelf` reads the object's own flag and not the one inherited from its parents.
    // Switching the root alone would leave the other two flags true, so the check really covers
    // every level.
    for (SE::GameObject* object : {root, child, grandchild})
        EXPECT_FALSE(object->get_activeSelf()) << UTF8(object->get_name());
    // Three more frames carry the machine past its two-frame wait, so the exit has run before the
    // flags are read again.
    RunFrames(3);
    ASSERT_EQ(ActiveState(component), "Done");
    for (SE::GameObject* object : {root, child, grandchild})
        EXPECT_TRUE(object->get_activeSelf()) << UTF8(object->get_name());
}

// The tree is Parent { First { Deep }, Second { Wanted }, Third }, with a childless Lonely beside
// it. The variables expected to end as none start as "@Parent", so a null result proves that none
// was stored and not that nothing was written.
TEST_F(ObjectActionsTest, ChildSearchesGoDepthFirstWrapIndexesAndStoreNoneWithoutAChildToName)
{
    SE::GameObject* parent = Placed("Parent", Vector3(0, 0, 0));
    SE::GameObject* first = Placed("First", Vector3(0, 0, 0), parent);
    Placed("Deep", Vector3(0, 0, 0), first);
    SE::GameObject* second = Placed("Second", Vector3(0, 0, 0), parent);
    SE::GameObject* wanted = Placed("Wanted", Vector3(0, 0, 0), second);
    SE::GameObject* third = Placed("Third", Vector3(0, 0, 0), parent);
    Placed("Lonely", Vector3(0, 0, 0));
    StateKitFSM* component = RunInState(
        {{{"type", "GetChild"}, {"gameObject", NamedTarget("Parent")}, {"childName", "Wanted"}, {"withTag", ""},
          {"storeResult", Bound("found")}},
         {{"type", "GetChildNum"}, {"gameObject", NamedTarget("Parent")}, {"childIndex", 5}, {"store", Bound("wrapped")}},
         {{"type", "GetChildNum"}, {"gameObject", NamedTarget("Parent")}, {"childIndex", -1}, {"store", Bound("negative")}},
         {{"type", "GetChildNum"}, {"gameObject", NamedTarget("Lonely")}, {"childIndex", 0}, {"store", Bound("childless")}}},
        {Var("found", "gameObject"), Var("wrapped", "gameObject"), Var("negative", "gameObject", "@Parent"),
         Var("childless", "gameObject", "@Parent")});
    // Wanted is a grandchild, so the search by name has to go below the direct children. The empty
    // tag leaves the name as the one condition.
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "found").Get(), wanted);
    // Index 5 with three children wraps to 5 % 3 = 2, which is the third child. Only direct
    // children count; with Deep and Wanted included the result would differ.
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "wrapped").Get(), third);
    // A negative index is not wrapped round to the last child: it stores none over the starting
    // value.
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "negative").Get(), nullptr);
    // With no children there is no count to wrap the index by, so even index 0 stores none.
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "childless").Get(), nullptr);
}

// The action keeps its place among the children between visits to its state. Each entry stores one
// child and sends "loop"; the entry that finds no further child sends "done", and the entry after
// that begins again at the first child.
TEST_F(ObjectActionsTest, NextChildStoresEachChildInTurnThenFinishesAndStartsAgain)
{
    SE::GameObject* parent = Placed("Parent", Vector3(0, 0, 0));
    SE::GameObject* first = Placed("First", Vector3(0, 0, 0), parent);
    SE::GameObject* second = Placed("Second", Vector3(0, 0, 0), parent);
    // Each "again" from the test enters "Next" once.
    StateKitFSM* component = AddMachine(
        NewGameObject("Walker"),
        Machine("walk",
                {State("Idle", Json::array(), {Transition("again", "Next")}),
                 State("Next",
                       {{{"type", "GetNextChild"}, {"gameObject", NamedTarget("Parent")},
                         {"storeNextChild", Bound("child")}, {"loopEvent", "loop"}, {"finishedEvent", "done"}}},
                       {Transition("loop", "Idle"), Transition("done", "Ended")}),
                 State("Ended", Json::array(), {Transition("again", "Next")})},
                {Var("child", "gameObject")}));
    // The machine has to be started and waiting in "Idle" before the first event, since "again" is
    // a transition of that state.
    RunFrame();
    std::vector<std::pair<std::string, SE::GameObject*>> seen;
    for (int entry = 0; entry < 4; ++entry)
    {
        // The whole step happens inside this call: "again" enters "Next", the action stores a
        // child and sends its own event, and the machine leaves again. No frame runs between the
        // event and the reading of the state and the variable.
        component->get_Fsm()->Event(FsmEvent::GetFsmEvent("again"));
        seen.emplace_back(ActiveState(component), ValueOf<FsmGameObject>(component, "child").Get());
    }
    // Two children take three entries to use up: the third one finds no child, goes to "Ended" and
    // leaves the variable at the second child. The fourth entry, sent from "Ended", stores the
    // first child again.
    const std::vector<std::pair<std::string, SE::GameObject*>> expected = {
        {"Idle", first}, {"Idle", second}, {"Ended", second}, {"Idle", first}};
    EXPECT_EQ(seen, expected);
}

// One state runs every lookup over the same small tree. Variables whose expected result is none or
// "unchanged" start with a recognisable value, which separates an action that stores none from one
// that stores nothing.
TEST_F(ObjectActionsTest, LookupsFindByTagAndNameOrByPathAndWalkUpAndDownTheHierarchy)
{
    // Parent { A (Player), B { Leaf } }, and a second, untagged A at the root.
    SE::GameObject* parent = Placed("Parent", Vector3(0, 0, 0));
    SE::GameObject* taggedA = Placed("A", Vector3(0, 0, 0), parent);
    taggedA->set_tag(Text("Player"));
    SE::GameObject* b = Placed("B", Vector3(0, 0, 0), parent);
    SE::GameObject* leaf = Placed("Leaf", Vector3(0, 0, 0), b);
    // A second object of the same name makes the name alone ambiguous, so the tag has to decide.
    Placed("A", Vector3(0, 0, 0));
    // A target that is asked for but not there: the option selects a named object, and the
    // variable "nothing" is declared without a value.
    const Json missing = {{"ownerOption", 1}, {"gameObject", Bound("nothing")}};
    StateKitFSM* component = RunInState(
        {{{"type", "FindGameObject"}, {"objectName", "A"}, {"withTag", "Player"}, {"store", Bound("tagAndName")}},
         {{"type", "FindGameObject"}, {"objectName", "Leaf"}, {"withTag", "Player"}, {"store", Bound("otherTag")}},
         {{"type", "FindGameObject"}, {"objectName", ""}, {"withTag", "Player"}, {"store", Bound("tagOnly")}},
         {{"type", "FindGameObject"}, {"objectName", "Parent/B/Leaf"}, {"withTag", "Untagged"}, {"store", Bound("path")}},
         {{"type", "FindChild"}, {"gameObject", NamedTarget("Parent")}, {"childName", "B/Leaf"},
          {"storeResult", Bound("child")}},
         {{"type", "FindChild"}, {"gameObject", NamedTarget("Parent")}, {"childName", "Leaf"},
          {"storeResult", Bound("notAChild")}},
         {{"type", "GetChildCount"}, {"gameObject", NamedTarget("Parent")}, {"storeResult", Bound("count")}},
         {{"type", "GetChildCount"}, {"gameObject", missing}, {"storeResult", Bound("countKept")}},
         {{"type", "GetParent"}, {"gameObject", NamedTarget("Leaf")}, {"storeResult", Bound("up")}},
         {{"type", "GetParent"}, {"gameObject", NamedTarget("Parent")}, {"storeResult", Bound("noParent")}},
         {{"type", "GetParent"}, {"gameObject", missing}, {"storeResult", Bound("noTarget")}},
         {{"type", "GetRoot"}, {"gameObject", NamedTarget("Leaf")}, {"storeRoot", Bound("root")}},
         {{"type", "GetRoot"}, {"gameObject", NamedTarget("Parent")}, {"storeRoot", Bound("ownRoot")}},
         {{"type", "GetRoot"}, {"gameObject", missing}, {"storeRoot", Bound("rootKept")}}},
        {Var("nothing", "gameObject"), Var("tagAndName", "gameObject"), Var("otherTag", "gameObject", "@Parent"),
         Var("tagOnly", "gameObject"), Var("path", "gameObject"), Var("child", "gameObject"),
         Var("notAChild", "gameObject", "@Parent"), Var("count", "int", 0), Var("countKept", "int", -1),
         Var("up", "gameObject"), Var("noParent", "gameObject", "@Parent"), Var("noTarget", "gameObject", "@Parent"),
         Var("root", "gameObject"), Var("ownRoot", "gameObject"),
         Var("rootKept", "gameObject", "@B")});
    const auto stored = [&](const char* name) { return ValueOf<FsmGameObject>(component, name).Get(); };
    EXPECT_EQ(stored("tagAndName"), taggedA) << "the untagged A at the root is never the answer";
    // Leaf exists but does not carry the tag. Name and tag must both match, and the failed search
    // overwrites the starting value with none.
    EXPECT_EQ(stored("otherTag"), nullptr);
    EXPECT_EQ(stored("tagOnly"), taggedA);
    // The name is a path from the root object down, and the tag "Untagged" does not stand in the
    // way of finding it.
    EXPECT_EQ(stored("path"), leaf);
    // For a child lookup the path starts below the target, so "B/Leaf" works where the bare name
    // "Leaf" does not.
    EXPECT_EQ(stored("child"), leaf);
    EXPECT_EQ(stored("notAChild"), nullptr) << "a grandchild is no child";
    // Parent has the direct children A and B; Leaf below B is not counted.
    EXPECT_EQ(ValueOf<FsmInt>(component, "count"), 2);
    EXPECT_EQ(ValueOf<FsmInt>(component, "countKept"), -1);
    EXPECT_EQ(stored("up"), b);
    EXPECT_EQ(stored("noParent"), nullptr);
    // The actions differ in what they do without a target: `GetParent` stores none over the
    // starting value, while `GetChildCount` and `GetRoot` leave their variables as they were (-1
    // and B).
    EXPECT_EQ(stored("noTarget"), nullptr);
    EXPECT_EQ(stored("root"), parent);
    // An object without a parent is its own root, so the result is not none.
    EXPECT_EQ(stored("ownRoot"), parent);
    EXPECT_EQ(stored("rootKept"), b);

    // The checks name what is missing only when both the name and the tag are empty.
    StateKitFSM* checked = RunInState(
        {{{"type", "FindGameObject"}, {"objectName", ""}, {"withTag", ""}},
         {{"type", "FindGameObject"}, {"objectName", "A"}, {"withTag", "Untagged"}},
         {{"type", "GetChild"}, {"gameObject", NamedTarget("Parent")}, {"childName", ""}, {"withTag", ""}},
         {{"type", "GetChild"}, {"gameObject", NamedTarget("Parent")}, {"childName", ""}, {"withTag", "Untagged"}}},
        Json::array());
    using namespace StateWorks::StateKit::Actions;
    // The last argument is the position of the action in the list of the state "Run", which is the
    // state `RunInState` gives its actions. "Untagged" counts as a given tag here, which is why
    // the actions at 1 and 3 have nothing to report although the one at 3 has no name.
    EXPECT_EQ(UTF8(ActionOf<FindGameObject>(checked, "Run", 0)->ErrorCheck()), "Specify Name, Tag, or both.");
    EXPECT_EQ(UTF8(ActionOf<FindGameObject>(checked, "Run", 1)->ErrorCheck()), "");
    EXPECT_EQ(UTF8(ActionOf<GetChild>(checked, "Run", 2)->ErrorCheck()), "Specify Child Name, Tag, or both.");
    EXPECT_EQ(UTF8(ActionOf<GetChild>(checked, "Run", 3)->ErrorCheck()), "");
}

// The first half draws at random often enough to see both children; the second half re-parents the
// same two children, once to the scene root and once under a turned parent.
TEST_F(ObjectActionsTest, RandomPicksComeFromTheirCandidatesAndReparentingKeepsTheWorldPlacement)
{
    SE::GameObject* parent = Placed("Parent", Vector3(1, 0, 0));
    // The child is 5 units along x in the world but 4 from its parent, so the later check can tell
    // a kept world position from a kept local one.
    SE::GameObject* first = Placed("First", Vector3(5, 0, 0), parent);
    SE::GameObject* second = Placed("Second", Vector3(0, 0, 0), parent);
    SE::GameObject* tagged = Placed("Tagged", Vector3(0, 0, 0));
    tagged->set_tag(Text("Player"));
    Placed("Lonely", Vector3(0, 0, 0));
    int firstPicks = 0;
    int secondPicks = 0;
    // With even odds for two children, the chance that 40 draws miss one of them is 2 × (1/2)^40,
    // about 2 in 10^12, so the counts below can demand that both were seen. Each draw builds and
    // runs a new machine.
    for (int draw = 0; draw < 40; ++draw)
    {
        StateKitFSM* component = RunInState(
            {{{"type", "GetRandomChild"}, {"gameObject", NamedTarget("Parent")}, {"storeResult", Bound("child")}},
             {{"type", "GetRandomChild"}, {"gameObject", NamedTarget("Lonely")}, {"storeResult", Bound("kept")}},
             {{"type", "GetRandomObject"}, {"withTag", "Player"}, {"storeResult", Bound("tagged")}},
             {{"type", "GetRandomObject"}, {"withTag", "MainCamera"}, {"storeResult", Bound("noCandidate")}}},
            {Var("child", "gameObject"), Var("kept", "gameObject", "@Parent"), Var("tagged", "gameObject"),
             Var("noCandidate", "gameObject", "@Parent")});
        SE::GameObject* child = ValueOf<FsmGameObject>(component, "child").Get();
        firstPicks += child == first ? 1 : 0;
        secondPicks += child == second ? 1 : 0;
        ASSERT_TRUE(child == first || child == second) << "draw " << draw;
        ASSERT_EQ(ValueOf<FsmGameObject>(component, "kept").Get(), parent) << "no child: nothing stored";
        ASSERT_EQ(ValueOf<FsmGameObject>(component, "tagged").Get(), tagged);
        // The two random actions differ when there is nothing to pick: `GetRandomObject` stores
        // none over the starting value, while `GetRandomChild` on the childless object leaves its
        // variable alone.
        ASSERT_EQ(ValueOf<FsmGameObject>(component, "noCandidate").Get(), nullptr);
    }
    EXPECT_GT(firstPicks, 0);
    EXPECT_GT(secondPicks, 0);

    // To the scene root in place; under another parent at its origin, unturned.
    SE::GameObject* other = Placed("Other", Vector3(2, 3, 0));
    other->get_transform()->set_eulerAngles(Vector3(0, 0, 90));
    // Gives the child a turn of its own, so that the rotation reset has something to remove.
    // Without the reset the child would not end at exactly the 90 degrees of its new parent.
    second->get_transform()->set_localEulerAngles(Vector3(0, 0, 30));
    // In the first action the parent variable is empty, which means the scene root. In the second
    // both resets are on, so the child takes over the placement of "Other" completely.
    RunInState({{{"type", "SetParent"}, {"gameObject", NamedTarget("First")}, {"parent", Bound("none")}},
                {{"type", "SetParent"}, {"gameObject", NamedTarget("Second")}, {"parent", "@Other"},
                 {"resetLocalPosition", true}, {"resetLocalRotation", true}}},
               {Var("none", "gameObject")});
    EXPECT_EQ(first->get_transform()->get_parent(), nullptr);
    // The world position survives the loss of the parent. Had the local position been kept, the
    // object would now be at (4, 0, 0).
    ExpectNearVector(first->get_transform()->get_position(), Vector3(5, 0, 0));
    EXPECT_EQ(second->get_transform()->get_parent(), other->get_transform());
    ExpectNearVector(second->get_transform()->get_position(), Vector3(2, 3, 0));
    // Local rotation zero under a parent turned by 90 gives 90 in the world; the 30 degrees set
    // before are gone.
    ExpectNearVector(second->get_transform()->get_eulerAngles(), Vector3(0, 0, 90));
}

// The distance is measured from the named object "From", but the object left out of the search is
// the owner of the machine. Left and Right are both 2 away, so the test also covers a tie.
TEST_F(ObjectActionsTest, TheClosestKeepsTheFirstOfEqualDistancesAndSkipsTheOwnerNotTheNamedObject)
{
    // Measured from "From", which carries no tag; the owner is the nearest tagged object.
    SE::GameObject* self = Placed("Self", Vector3(0.5f, 0, 0));
    Placed("From", Vector3(0, 0, 0));
    for (SE::GameObject* tagged : {self, Placed("Left", Vector3(-2, 0, 0)), Placed("Right", Vector3(2, 0, 0))})
        tagged->set_tag(Text("Player"));
    StateKitFSM* component = AddMachine(
        self, Machine("closest",
                      {State("Find", {{{"type", "FindClosest"},
                                       {"gameObject", NamedTarget("From")},
                                       {"withTag", "Player"},
                                       {"storeObject", Bound("closest")},
                                       {"storeDistance", Bound("distance")}},
                                      {{"type", "FindClosest"},
                                       {"gameObject", {{"ownerOption", 1}, {"gameObject", Bound("nothing")}}},
                                       {"storeObject", Bound("untouched")}}})},
                      {Var("closest", "gameObject"), Var("distance", "float", 0), Var("nothing", "gameObject"),
                       Var("untouched", "gameObject", "@Self")}));
    RunFrame();
    SE::GameObject* first = nullptr;
    // Which of the two equal candidates comes first depends on the order of the tag lookup. The
    // expected object is therefore taken from that lookup, leaving out the owner, and no order is
    // assumed.
    ScriptArrayOf<SE::GameObject*>* candidates = SE::GameObject::FindGameObjectsWithTag(Text("Player"));
    for (int32_t i = 0; i < candidates->GetLength() && first == nullptr; ++i)
        if ((*candidates)[i] != self)
            first = (*candidates)[i];
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "closest").Get(), first);
    // From (0, 0, 0) to x -2 or 2 is 2. The owner would have given 0.5, and measuring from the
    // owner would have given 1.5 to Right.
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "distance"), 2.0f);
    // A named object that is missing measures nothing and stores nothing.
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "untouched").Get(), self);
}

// First the tests and names with an empty variable, then a tag switch with a repeated tag. Each
// starting value is the opposite of the expected result, or "kept", so an action that stored
// nothing would fail the check.
TEST_F(ObjectActionsTest, TestsAndTagsBranchOnTheFirstMatchAndMissingObjects)
{
    SE::GameObject* tagged = Placed("Tagged", Vector3(0, 0, 0));
    tagged->set_tag(Text("Player"));
    SE::GameObject* renamed = Placed("ToRename", Vector3(0, 0, 0));
    StateKitFSM* component = RunInState(
        {{{"type", "GameObjectCompare"}, {"gameObjectVariable", {{"ownerOption", 1}, {"gameObject", Bound("nothing")}}},
          {"compareTo", Bound("nothing")}, {"storeResult", Bound("equal")}},
         {{"type", "GameObjectCompareTag"}, {"gameObject", Bound("nothing")}, {"tag", "Player"},
          {"storeResult", Bound("tagged")}},
         {{"type", "GetName"}, {"gameObject", Bound("nothing")}, {"storeName", Bound("name")}},
         {{"type", "SetName"}, {"gameObject", NamedTarget("ToRename")}, {"name", "Renamed"}}},
        {Var("nothing", "gameObject"), Var("equal", "bool", false), Var("tagged", "bool", true),
         Var("name", "string", "kept")});
    // Both sides are none, and none equals none.
    EXPECT_TRUE(ValueOf<FsmBool>(component, "equal"));
    // An object that is not there has no tag to match: false is stored, not skipped.
    EXPECT_FALSE(ValueOf<FsmBool>(component, "tagged"));
    // The name of a missing object is stored as an empty string, which replaces "kept".
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "name")), "");
    EXPECT_EQ(UTF8(renamed->get_name()), "Renamed");

    StateKitFSM* switcher = AddMachine(
        NewGameObject("Switcher"),
        Machine("switch", {State("Switch",
                                 {{{"type", "GameObjectTagSwitch"},
                                   {"gameObject", "@Tagged"},
                                   {"compareTo", {"Player", "Untagged", "Player"}},
                                   {"sendEvent", {"first", "second", "third"}}}},
                                 {Transition("first", "A"), Transition("second", "B"), Transition("third", "C")}),
                           State("A", Json::array()), State("B", Json::array()), State("C", Json::array())}));
    RunFrame();
    // "Player" is listed first and third. The first match sends its event and the machine is in
    // "A"; had the later entry won, it would be in "C".
    EXPECT_EQ(ActiveState(switcher), "A");
}

// The actions run in list order on entry, and the reads rely on that: `SetLayer` stands before
// `GetLayer`, and `SetTag` before `GetTag` and `GetTagCount`. Moving a reader ahead of its setter
// would make it see the old value.
TEST_F(ObjectActionsTest, AncestryChildrenNullnessLayersAndTagsAreReadAfterTheyAreSetAndMissingObjectsStoreNothing)
{
    SE::GameObject* root = Placed("Root", Vector3(0, 0, 0));
    SE::GameObject* leaf = Placed("Leaf", Vector3(0, 0, 0), Placed("Middle", Vector3(0, 0, 0), root));
    const Json missing = {{"ownerOption", 1}, {"gameObject", Bound("nothing")}};
    // Results are seeded against their expectation: "below" starts false and must become true,
    // "above" starts true and must become false. Where a missing object should leave the variable
    // alone, the seed itself is the expected value.
    StateKitFSM* component = RunInState(
        {{{"type", "GameObjectIsChildOf"}, {"gameObject", NamedTarget("Leaf")}, {"isChildOf", "@Root"},
          {"storeResult", Bound("below")}},
         {{"type", "GameObjectIsChildOf"}, {"gameObject", NamedTarget("Root")}, {"isChildOf", "@Leaf"},
          {"storeResult", Bound("above")}},
         {{"type", "GameObjectIsChildOf"}, {"gameObject", NamedTarget("Leaf")}, {"isChildOf", Bound("nothing")},
          {"storeResult", Bound("childOfNothing")}},
         {{"type", "GameObjectHasChildren"}, {"gameObject", NamedTarget("Root")}, {"storeResult", Bound("parent")}},
         {{"type", "GameObjectHasChildren"}, {"gameObject", NamedTarget("Leaf")}, {"storeResult", Bound("leaf")}},
         {{"type", "GameObjectHasChildren"}, {"gameObject", missing}, {"storeResult", Bound("noTarget")}},
         {{"type", "GameObjectIsNull"}, {"gameObject", Bound("nothing")}, {"storeResult", Bound("null")}},
         {{"type", "SetLayer"}, {"gameObject", NamedTarget("Leaf")}, {"layer", 9}},
         {{"type", "GetLayer"}, {"gameObject", "@Leaf"}, {"storeResult", Bound("layer")}},
         {{"type", "SetTag"}, {"gameObject", NamedTarget("Root")}, {"tag", "Player"}},
         {{"type", "GetTag"}, {"gameObject", "@Root"}, {"storeResult", Bound("tag")}},
         {{"type", "GetTag"}, {"gameObject", Bound("nothing")}, {"storeResult", Bound("tagKept")}},
         {{"type", "GetTagCount"}, {"tag", "Player"}, {"storeResult", Bound("tagged")}},
         {{"type", "SetGameObject"}, {"variable", Bound("copied")}, {"gameObject", "@Leaf"}}},
        {Var("nothing", "gameObject"), Var("below", "bool", false), Var("above", "bool", true),
         Var("childOfNothing", "bool", true), Var("parent", "bool", false), Var("leaf", "bool", true),
         Var("noTarget", "bool", true), Var("null", "bool", false), Var("layer", "int", 0),
         Var("tag", "string", ""), Var("tagKept", "string", "kept"), Var("tagged", "int", 0),
         Var("copied", "gameObject")});
    EXPECT_TRUE(ValueOf<FsmBool>(component, "below")) << "a grandchild is below its grandparent";
    EXPECT_FALSE(ValueOf<FsmBool>(component, "above"));
    EXPECT_TRUE(ValueOf<FsmBool>(component, "childOfNothing")) << "nothing to test against stores nothing";
    EXPECT_TRUE(ValueOf<FsmBool>(component, "parent"));
    EXPECT_FALSE(ValueOf<FsmBool>(component, "leaf"));
    EXPECT_TRUE(ValueOf<FsmBool>(component, "noTarget")) << "a missing target stores nothing";
    // Here the missing object is the very thing asked about, so a result is stored, unlike in
    // `GameObjectHasChildren` with a missing target.
    EXPECT_TRUE(ValueOf<FsmBool>(component, "null"));
    EXPECT_EQ(leaf->get_layer(), 9);
    EXPECT_EQ(ValueOf<FsmInt>(component, "layer"), 9);
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "tag")), "Player");
    // Without an object `GetTag` leaves its variable alone, whereas `GetName` in the previous test
    // stores an empty string.
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "tagKept")), "kept");
    // Root is the one object given this tag, by the `SetTag` that ran earlier in the same state.
    EXPECT_EQ(ValueOf<FsmInt>(component, "tagged"), 1);
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "copied").Get(), leaf);
}

// Two additions in one state: a component name that matches no type, and a real one marked for
// removal at exit. The failed one must not keep the one after it from running.
TEST_F(ObjectActionsTest, AnUnknownComponentIsLoggedAndStoresNoneAndAnAddedOneGoesAtExit)
{
    SE::GameObject* target = Placed("Target", Vector3(0, 0, 0));
    StateKitFSM* component = AddMachine(
        NewGameObject("Adder"),
        Machine("add", {LeavingAfterTwoFrames("Add", {{{"type", "AddComponent"},
                                         {"gameObject", NamedTarget("Target")},
                                         {"component", "Foo"},
                                         {"storeComponent", Bound("unknown")},
                                         {"removeOnExit", false}},
                                        {{"type", "AddComponent"},
                                         {"gameObject", NamedTarget("Target")},
                                         {"component", "Light"},
                                         {"storeComponent", Bound("light")},
                                         {"removeOnExit", true}}}),
                        State("Done", Json::array())},
                {Var("unknown", "object"), Var("light", "object")}));
    // Switched on before the first frame, because the message is written when the state is
    // entered.
    EnableMachineLogs();
    RunFrame();
    const std::vector<std::string> log = MachineLog(component);
    // Searches for a part of the text, since the log also holds other entries and an entry may say
    // more than the message.
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& text) {
                               return text.find("Can't add component: Foo") != std::string::npos;
                           }),
              log.end());
    EXPECT_EQ(ValueOf<FsmObject>(component, "unknown").Get(), nullptr);
    EXPECT_NE(target->GetComponent<SE::Light>(), nullptr);
    // The variable holds the very component that was added to the target, not merely one of the
    // same type.
    EXPECT_EQ(ValueOf<FsmObject>(component, "light").Get(), target->GetComponent<SE::Light>());
    RunFrames(3);
    ASSERT_EQ(ActiveState(component), "Done");
    // `removeOnExit` took the component away when the state was left.
    EXPECT_EQ(target->GetComponent<SE::Light>(), nullptr);
}

// Three actions that cannot do their work must each warn with the name they were given and still
// finish. After that come the check made by `ErrorCheck` and the repeated test of `HasComponent`.
TEST_F(ObjectActionsTest, ComponentsThatCannotBeFoundOrSwitchedAreLoggedWithTheirNamesAndChangeNothing)
{
    SE::GameObject* target = Placed("Target", Vector3(0, 0, 0));
    // Each case fails for another reason: the target has no Light, no script is called
    // "NoSuchScript", and the Transform is present but is not a behaviour that can be switched on
    // or off.
    const struct
    {
        Json action;
        const char* message;
    } cases[] = {
        {{{"type", "DestroyComponent"}, {"gameObject", NamedTarget("Target")}, {"component", "Light"}},
         "DestroyComponent : No such component: Light"},
        {{{"type", "AddScript"}, {"gameObject", NamedTarget("Target")}, {"script", "NoSuchScript"},
          {"removeOnExit", false}},
         "AddScript : Can't add script: NoSuchScript"},
        {{{"type", "EnableBehaviour"}, {"gameObject", NamedTarget("Target")}, {"behaviour", "Transform"}},
         "EnableBehaviour :  Target missing behaviour: Transform"},
    };
    for (const auto& testCase : cases)
    {
        StateKitFSM* component = AddMachine(NewGameObject("Runner"), Machine("runner", State("Run", testCase.action)));
        EnableMachineLogs();
        RunFrame();
        // The whole list is compared, so one warning too many fails as well. The texts must match
        // to the letter, including the two spaces in the message about the missing behaviour.
        EXPECT_EQ(MachineWarnings(component), std::vector<std::string>({testCase.message})) << testCase.action.dump();
        // An action that failed must still report itself finished, or the state would wait for it
        // without end.
        EXPECT_TRUE(ActionOf<FsmStateAction>(component, "Run", 0)->get_Finished()) << testCase.action.dump();
        // Removes the machine of this case before the next one is built, so that it takes no part
        // in later frames.
        SE::Object::DestroyImmediate(component);
    }
    // The check names a behaviour the target lacks; an empty name or a given component is no fault.
    StateKitFSM* checked = AddMachine(
        NewGameObject("Checked"),
        Machine("checked", State("Check", {{{"type", "EnableBehaviour"}, {"gameObject", NamedTarget("Target")},
                                            {"behaviour", "Light"}},
                                           {{"type", "EnableBehaviour"}, {"gameObject", NamedTarget("Target")},
                                            {"behaviour", ""}}})));
    using StateWorks::StateKit::Actions::EnableBehaviour;
    // No frame has run for this machine yet; the check works on the stored action alone.
    EXPECT_EQ(UTF8(ActionOf<EnableBehaviour>(checked, "Check", 0)->ErrorCheck()), "Behaviour missing");
    EXPECT_EQ(UTF8(ActionOf<EnableBehaviour>(checked, "Check", 1)->ErrorCheck()), "");

    // Every frame the test is made again and its event sent; None stores no transform.
    target->AddComponent<SE::Light>();
    // The same action object now reports nothing: the check looks at the target's present
    // components and does not hold on to its earlier answer.
    EXPECT_EQ(UTF8(ActionOf<EnableBehaviour>(checked, "Check", 0)->ErrorCheck()), "");
    // The tally is shared between machines, so leftovers would be added to the counts below.
    TalliedEvents().clear();
    // The state has no transition for "has", so the event is sent without leaving the state and
    // the action goes on testing each frame.
    StateKitFSM* tester = AddMachine(
        NewGameObject("Tester"),
        Machine("tester", State("Test", {EventTallyAction(),
                                         {{"type", "HasComponent"}, {"gameObject", NamedTarget("Target")},
                                          {"component", "Light"}, {"removeOnExit", false}, {"trueEvent", "has"},
                                          {"store", Bound("has")}, {"everyFrame", true}},
                                         {{"type", "GetTransform"}, {"gameObject", NoneValue()},
                                          {"storeTransform", Bound("transform")}}}),
                {Var("has", "bool", false), Var("transform", "object", "@Target")}));
    RunFrame();
    const int afterEntry = TallyCount("tester", "has");
    // The first frame covers the entry and may include an update too, so its count is given a
    // lower bound only and serves as the base for the exact count that follows.
    EXPECT_GE(afterEntry, 1);
    RunFrames(2);
    // Two more frames add exactly two events, one for each frame.
    EXPECT_EQ(TallyCount("tester", "has"), afterEntry + 2);
    EXPECT_TRUE(ValueOf<FsmBool>(tester, "has"));
    // The variable started with an object, so null shows that a target of None was stored as none.
    EXPECT_EQ(ValueOf<FsmObject>(tester, "transform").Get(), nullptr);
    TalliedEvents().clear();
}

// `GetComponent` is told no component name: the type declared on the variable that receives the
// result decides what is looked for. `DestroyComponent` goes by name and leaves the other
// component on the target.
TEST_F(ObjectActionsTest, GetComponentStoresOneOfTheDeclaredTypeAndDestroyComponentRemovesTheNamedOne)
{
    SE::GameObject* target = Placed("Target", Vector3(0, 0, 0));
    SE::Light* light = target->AddComponent<SE::Light>();
    target->AddComponent<SE::MeshRenderer>();
    StateKitFSM* component = AddMachine(
        NewGameObject("Getter"),
        Machine("get", State("Get", {{{"type", "GetComponent"}, {"gameObject", NamedTarget("Target")},
                                      {"storeComponent", Bound("light")}},
                                     {{"type", "DestroyComponent"}, {"gameObject", NamedTarget("Target")},
                                      {"component", "MeshRenderer"}}}),
                {Var("light", "object")}));
    // Has to be set before the first frame, because the action runs on entry and takes the wanted
    // type from the variable.
    static_cast<FsmObject*>(Variable(component, "light"))->typeName = Text("RevazErevav.Light");
    RunFrame();
    EXPECT_EQ(ValueOf<FsmObject>(component, "light").Get(), light);
    EXPECT_EQ(target->GetComponent<SE::MeshRenderer>(), nullptr);
}

// The stored action gives neither the value to set nor what happens at exit, so the defaults are
// under test: enable on entry, undo on exit.
TEST_F(ObjectActionsTest, EnableBehaviourWithItsDefaultsEnablesForTheStateAndDisablesAtExit)
{
    SE::GameObject* target = Placed("Target", Vector3(0, 0, 0));
    SE::Light* light = target->AddComponent<SE::Light>();
    // Starting from off makes the enabling visible, and it also makes the state after the exit
    // equal to the one before the entry.
    light->set_enabled(false);
    StateKitFSM* component = AddMachine(
        NewGameObject("Switcher"),
        Machine("enable", {LeavingAfterTwoFrames("On", {{"type", "EnableBehaviour"}, {"gameObject", NamedTarget("Target")},
                                          {"behaviour", "Light"}}),
                           State("Done", Json::array())}));
    RunFrame();
    EXPECT_TRUE(light->get_enabled());
    RunFrames(3);
    ASSERT_EQ(ActiveState(component), "Done");
    EXPECT_FALSE(light->get_enabled());
}
}

namespace StateActionsTests
{
// The filter changes the reach of the action. Without one, the direct children are tagged; with
// one, the search goes through the subtree and tags the objects that have the component.
TEST_F(ObjectActionsTest, TagsGoToDirectChildrenOrToEveryObjectOfTheSubtreeWithTheFilteredComponent)
{
    SE::GameObject* root = Placed("Root", Vector3(0, 0, 0));
    SE::GameObject* child = Placed("Child", Vector3(0, 0, 0), root);
    SE::GameObject* grandchild = Placed("Grandchild", Vector3(0, 0, 0), child);
    grandchild->AddComponent<SE::MeshRenderer>();
    RunInState({{{"type", "SetTagsOnChildren"}, {"gameObject", NamedTarget("Root")}, {"tag", "Player"},
                 {"filterByComponent", ""}}},
               Json::array());
    // Only the child changes: the grandchild is too deep, and the target itself is not one of its
    // own children.
    EXPECT_EQ(UTF8(child->get_tag()), "Player");
    EXPECT_EQ(UTF8(grandchild->get_tag()), "Untagged");
    EXPECT_EQ(UTF8(root->get_tag()), "Untagged");
    // "Renderer" alone names no class: it is found as "RevazErevav.Renderer".
    RunInState({{{"type", "SetTagsOnChildren"}, {"gameObject", NamedTarget("Root")}, {"tag", "Finish"},
                 {"filterByComponent", "Renderer"}}},
               Json::array());
    // The grandchild has a `MeshRenderer`, which counts as a Renderer, so the filter accepts
    // derived types. The child between has no renderer and keeps the tag of the first run.
    EXPECT_EQ(UTF8(grandchild->get_tag()), "Finish");
    EXPECT_EQ(UTF8(child->get_tag()), "Player");
    RunInState({{{"type", "SetTagsOnChildren"}, {"gameObject", NamedTarget("Root")}, {"tag", "Finish"},
                 {"filterByComponent", "NoSuchComponent"}}},
               Json::array());
    // A filter that names no type is reported on the console and not in the machine's log.
    EXPECT_EQ(ConsoleTexts('W'), std::vector<std::string>{"Couldn't get type: NoSuchComponent"});
}

// Covers three ways of letting go in one state: detaching another object's children, destroying an
// object after a delay, and destroying the machine's own object while its children stay.
TEST_F(ObjectActionsTest, TheOwnerGoesWithItsChildrenKeptAndADelayedDestructionWaitsItsTime)
{
    SE::GameObject* self = Placed("Self", Vector3(0, 0, 0));
    SE::GameObject* selfKid = Placed("SelfKid", Vector3(4, 0, 0), self);
    SE::GameObject* parent = Placed("Parent", Vector3(0, 0, 0));
    parent->get_transform()->set_eulerAngles(Vector3(0, 0, 90));
    SE::GameObject* kid = Placed("Kid", Vector3(1, 2, 3), parent);
    // The child's world rotation of 30 under a parent turned by 90 means a local one of -60, and
    // its world position (1, 2, 3) is (2, -1, 3) locally. World and local values differ, so the
    // checks after detaching show which of them was kept.
    kid->get_transform()->set_eulerAngles(Vector3(0, 0, 30));
    Placed("Delayed", Vector3(0, 0, 0));
    // `DestroySelf` stands last because it takes away the owner that the other two actions run on.
    AddMachine(self, Machine("self", State("Go", {{{"type", "DetachChildren"}, {"gameObject", NamedTarget("Parent")}},
                                                  {{"type", "DestroyObject"}, {"gameObject", "@Delayed"}, {"delay", 0.1}},
                                                  {{"type", "DestroySelf"}, {"detachChildren", true}}})));
    RunFrame();
    // Looked up by name, because the pointer `self` may no longer be used once the object is
    // destroyed.
    EXPECT_EQ(SE::GameObject::Find(Text("Self")), nullptr);
    // Comparing the pointer first, with an assert, makes sure the kept child is alive before its
    // transform is read.
    ASSERT_EQ(SE::GameObject::Find(Text("SelfKid")), selfKid);
    EXPECT_EQ(selfKid->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(kid->get_transform()->get_parent(), nullptr);
    ExpectNearVector(kid->get_transform()->get_position(), Vector3(1, 2, 3));
    ExpectNearVector(kid->get_transform()->get_eulerAngles(), Vector3(0, 0, 30));
    RunFrames(3);
    EXPECT_NE(SE::GameObject::Find(Text("Delayed")), nullptr) << "0.08 s of the 0.1";
    // Seven frames of 0.02 s make 0.14 s, which is past the delay of 0.1.
    RunFrames(3);
    EXPECT_EQ(SE::GameObject::Find(Text("Delayed")), nullptr);
}

// Complements the first test: here the empty object has a template, the spawned copy has a
// rotation of its own, and a third creation has a template variable that is empty.
TEST_F(ObjectActionsTest, ACopyOfATemplateIsMovedToThePlacementAndAMissingTemplateCreatesNothing)
{
    SE::GameObject* spawn = Placed("Spawn", Vector3(1, 1, 0));
    spawn->get_transform()->set_eulerAngles(Vector3(0, 90, 0));
    Placed("Template", Vector3(7, 7, 7));
    StateKitFSM* component = RunInState(
        {{{"type", "CreateEmptyObject"}, {"gameObject", "@Template"}, {"position", {1, 0, 0}},
          {"storeObject", Bound("moved")}},
         {{"type", "CreateObject"}, {"gameObject", "@Template"}, {"spawnPoint", "@Spawn"}, {"rotation", {0, 0, 45}},
          {"storeObject", Bound("turned")}},
         {{"type", "CreateObject"}, {"gameObject", Bound("nothing")}, {"storeObject", Bound("kept")}}},
        {Var("moved", "gameObject"), Var("turned", "gameObject"), Var("nothing", "gameObject"),
         Var("kept", "gameObject", "@Spawn")});
    SE::GameObject* moved = Stored(component, "moved");
    ASSERT_NE(moved, nullptr);
    // With a template the result is a copy of it, so it does not get the name reserved for objects
    // made from nothing.
    EXPECT_NE(UTF8(moved->get_name()), "EmptyObjectFromNull");
    ExpectNearVector(moved->get_transform()->get_position(), Vector3(1, 0, 0));
    // The position was given but no rotation, so the default turn of one degree about y applies
    // here as well.
    ExpectNearVector(moved->get_transform()->get_eulerAngles(), Vector3(0, 1, 0));
    SE::GameObject* turned = Stored(component, "turned");
    ASSERT_NE(turned, nullptr);
    // No offset was given, so the copy stands exactly at the spawn point.
    ExpectNearVector(turned->get_transform()->get_position(), Vector3(1, 1, 0));
    // The given rotation, not the spawn point's.
    ExpectNearVector(turned->get_transform()->get_eulerAngles(), Vector3(0, 0, 45));
    // Without a template nothing is created and the variable is not touched; it still holds the
    // object it started with.
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "kept").Get(), spawn);
}

// Two one-level questions in one state: whether a plain switch touches the children's own flags,
// and whether `everyFrame` sets the flag again after somebody else changed it.
TEST_F(ObjectActionsTest, ASwitchThatIsNotRecursiveLeavesTheChildrenAndEveryFrameHoldsItAgainstOthers)
{
    SE::GameObject* root = Placed("Root", Vector3(0, 0, 0));
    SE::GameObject* child = Placed("Child", Vector3(0, 0, 0), root);
    child->SetActive(false);
    SE::GameObject* held = Placed("Held", Vector3(0, 0, 0));
    AddMachine(NewGameObject("Switcher"),
               Machine("switch", State("On", {{{"type", "ActivateGameObject"}, {"gameObject", NamedTarget("Root")},
                                               {"activate", false}, {"recursive", false}},
                                              {{"type", "ActivateGameObject"}, {"gameObject", NamedTarget("Held")},
                                               {"activate", false}, {"recursive", true}, {"everyFrame", true}}})));
    RunFrame();
    EXPECT_FALSE(root->get_activeSelf());
    EXPECT_FALSE(child->get_activeSelf()) << "its own flag untouched";
    // Both flags are turned against the machine between two frames. The child must keep the
    // change, as nothing in the state addresses it, while "Held" must be switched off again by the
    // next update.
    child->SetActive(true);
    held->SetActive(true);
    RunFrame();
    EXPECT_TRUE(child->get_activeSelf());
    EXPECT_FALSE(held->get_activeSelf());
}

// The counterpart of `DestroySelf` for another object: with `detachChildren` the child is released
// before its parent goes, and so is not destroyed with it.
TEST_F(ObjectActionsTest, ChildrenDetachedFromADestroyedObjectStayInTheScene)
{
    SE::GameObject* doomed = Placed("Doomed", Vector3(0, 0, 0));
    SE::GameObject* child = Placed("Survivor", Vector3(1, 2, 3), doomed);
    RunInState({{{"type", "DestroyObject"}, {"gameObject", "@Doomed"}, {"detachChildren", true}}}, Json::array());
    RunFrame();
    EXPECT_EQ(SE::GameObject::Find(Text("Doomed")), nullptr);
    // The child pointer is used only after the lookup by name has returned the same object, which
    // shows that it survived.
    ASSERT_EQ(SE::GameObject::Find(Text("Survivor")), child);
    EXPECT_EQ(child->get_transform()->get_parent(), nullptr);
    ExpectNearVector(child->get_transform()->get_position(), Vector3(1, 2, 3));
}
}

namespace StateActionsTests
{
// The watching action remembers the value found on entry and compares with it in each update. The
// same state adds two scripts by name, which needs their script assets to be loaded first.
TEST_F(ObjectActionsTest, AChangedVariableStaysChangedInEveryUpdateAndTheEmptyComponentsAreAddedByName)
{
    SE::GameObject* first = Placed("First", Vector3(0, 0, 0));
    SE::GameObject* second = Placed("Second", Vector3(0, 0, 0));
    // Script components are added by name among the loaded scripts, as a scene brings them.
    for (ScriptClass* klass : {ScriptClassOf<TrackMouseMovement>(), ScriptClassOf<IncrementRenderQueue>()})
    {
        // Creating the asset and rebuilding it from its class is what makes the class findable by
        // name. The id is recorded so that `TearDown` can destroy the asset.
        ScriptAsset* script = CreateScriptAssetForClass(klass);
        script->RebuildFromClass(klass);
        m_Scripts.push_back(script->GetInstanceID());
    }
    // "changed" has no transition in this state. The event therefore does not end the state, and
    // the action can go on reporting in later frames.
    StateKitFSM* component = AddMachine(
        NewGameObject("Watcher"),
        Machine("watch",
                {State("Watch",
                       {{{"type", "GameObjectChanged"}, {"gameObjectVariable", Bound("watched")},
                         {"changedEvent", "changed"}, {"storeResult", Bound("differs")}},
                        {{"type", "AddScript"}, {"gameObject", NamedTarget("First")}, {"script", "TrackMouseMovement"},
                         {"removeOnExit", false}},
                        {{"type", "AddScript"}, {"gameObject", NamedTarget("First")},
                         {"script", "IncrementRenderQueue"}, {"removeOnExit", false}}})},
                {Var("watched", "gameObject", "@First"), Var("differs", "bool", true)}));
    RunFrames(2);
    // The variable started as true, so false shows that a result is stored also when nothing has
    // changed.
    EXPECT_FALSE(ValueOf<FsmBool>(component, "differs"));
    EXPECT_EQ(ActiveState(component), "Watch");
    EXPECT_NE(first->GetComponent(Text("TrackMouseMovement")), nullptr);
    EXPECT_NE(first->GetComponent(Text("IncrementRenderQueue")), nullptr);
    // The entry value is kept: after the change every update reports it.
    static_cast<FsmGameObject*>(Variable(component, "watched"))->set_Value(second);
    for (int frame = 0; frame < 2; ++frame)
    {
        // Putting the result back to false before each frame makes every update prove itself;
        // otherwise the true of the first frame would satisfy the second check too.
        static_cast<FsmBool*>(Variable(component, "differs"))->set_Value(false);
        RunFrame();
        EXPECT_TRUE(ValueOf<FsmBool>(component, "differs")) << frame;
    }
    EXPECT_EQ(ActiveState(component), "Watch");
}
}

namespace StateActionsTests
{
namespace
{
// A machine that waits in "Idle" and runs the actions in "On" from "in" to "out"; the actions'
// target is the game-object variable "target".
Json VisitedMachine(Json actions, Json variables)
{
    // "Idle" has no actions, so starting the machine touches nothing, and the test can set
    // variables before each visit. After "out" the machine waits in "Idle" again and the same
    // action objects serve the next visit.
    return Machine("visits",
                   {State("Idle", Json::array(), {Transition("in", "On")}),
                    State("On", std::move(actions), {Transition("out", "Idle")})},
                   std::move(variables));
}

// Reads the target through a variable, so a test can take the target away between two visits
// without building a new machine.
Json VariableTarget()
{
    return {{"ownerOption", 1}, {"gameObject", Bound("target")}};
}

// Enters and leaves "On" at once, with no frame between, so the entry and exit code of the actions
// runs and nothing else is needed. The machine must already have been started and be in "Idle", or
// "in" finds no transition.
void Visit(StateKitFSM* component)
{
    component->get_Fsm()->Event(FsmEvent::GetFsmEvent("in"));
    component->get_Fsm()->Event(FsmEvent::GetFsmEvent("out"));
}
}

// An action that remembers the object it switched must forget it when a later visit has no target.
// If the first visit's object were still held, the second exit would switch it on again, against
// the will of the script that turned it off.
TEST_F(ObjectActionsTest, AVisitWithoutATargetRestoresNothingThatAnEarlierVisitSwitched)
{
    SE::GameObject* switched = Placed("Switched", Vector3(0, 0, 0));
    StateKitFSM* component = AddMachine(
        NewGameObject("Switcher"),
        VisitedMachine({{"type", "ActivateGameObject"}, {"gameObject", VariableTarget()}, {"activate", false},
                        {"recursive", false}, {"resetOnExit", true}},
                       {Var("target", "gameObject", "@Switched")}));
    RunFrame();
    Visit(component);
    ASSERT_TRUE(switched->get_activeSelf()) << "switched off for the visit and back on when it ended";
    // Another script switches it off; the next visit finds no target.
    switched->SetActive(false);
    // Emptied while the machine is in "Idle", so the second visit starts without a target.
    static_cast<FsmGameObject*>(Variable(component, "target"))->set_Value(nullptr);
    Visit(component);
    EXPECT_FALSE(switched->get_activeSelf());
}
}

namespace StateActionsTests
{
// The same rule for the actions that add, find and enable components: what an earlier visit got
// hold of must not be removed or disabled by the exit of a visit that had no target.
TEST_F(ObjectActionsTest, AVisitWithoutATargetRemovesAndSwitchesNothingThatAnEarlierVisitAddedOrFound)
{
    SE::GameObject* target = Placed("Target", Vector3(0, 0, 0));
    SE::MeshRenderer* found = target->AddComponent<SE::MeshRenderer>();
    ScriptAsset* script = CreateScriptAssetForClass(ScriptClassOf<TrackMouseMovement>());
    script->RebuildFromClass(ScriptClassOf<TrackMouseMovement>());
    m_Scripts.push_back(script->GetInstanceID());
    // The first visit keeps what it adds and finds; the second, without a target, would remove it.
    StateKitFSM* component = AddMachine(
        NewGameObject("Adder"),
        VisitedMachine({{{"type", "AddComponent"}, {"gameObject", VariableTarget()}, {"component", "Light"},
                         {"storeComponent", Bound("added")}, {"removeOnExit", Bound("remove")}},
                        {{"type", "AddScript"}, {"gameObject", VariableTarget()}, {"script", "TrackMouseMovement"},
                         {"removeOnExit", Bound("remove")}},
                        {{"type", "HasComponent"}, {"gameObject", VariableTarget()}, {"component", "MeshRenderer"},
                         {"removeOnExit", Bound("remove")}, {"store", Bound("has")}},
                        {{"type", "EnableBehaviour"}, {"gameObject", VariableTarget()}, {"behaviour", "Light"}}},
                       {Var("target", "gameObject", "@Target"), Var("added", "object"), Var("remove", "bool", false),
                        Var("has", "bool", false)}));
    RunFrame();
    Visit(component);
    // A frame passes after each visit before the components are checked, so a removal that takes
    // effect with the frame would be seen.
    RunFrame();
    SE::Light* light = target->GetComponent<SE::Light>();
    ASSERT_NE(light, nullptr);
    ASSERT_NE(target->GetComponent(Text("TrackMouseMovement")), nullptr);
    ASSERT_FALSE(light->get_enabled()) << "enabled for the visit, disabled when it ended";
    // Set by hand, so that a second exit that still disabled the Light of the first visit would
    // show in the check.
    light->set_enabled(true);
    static_cast<FsmGameObject*>(Variable(component, "target"))->set_Value(nullptr);
    // From here on each action would remove what it holds, so any component remembered from the
    // first visit would be lost.
    static_cast<FsmBool*>(Variable(component, "remove"))->set_Value(true);
    Visit(component);
    RunFrame();
    // The same pointer as before: the Light was neither removed nor replaced by a new one.
    EXPECT_EQ(target->GetComponent<SE::Light>(), light);
    EXPECT_TRUE(light->get_enabled());
    EXPECT_NE(target->GetComponent(Text("TrackMouseMovement")), nullptr);
    EXPECT_EQ(target->GetComponent<SE::MeshRenderer>(), found);
}
}
