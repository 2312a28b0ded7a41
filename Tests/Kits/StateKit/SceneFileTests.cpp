// Machines stored in scene data: a scene file written by the serialized-file writer from a JSON
// description (Fixtures/HeroScene.json; the component's layout is the script class's own, and
// fields the description leaves out hold their empty values), loaded through the persistent
// manager and run through the player loop.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/StateKitGlobals.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Kits/StateKit/ParameterTestActions.h"
#include "Tests/Kits/StateKit/StateKitTestActions.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tests/Support/TestPaths.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

using namespace StateWorks::StateKit;
using SerializedTools::Json;
using SerializedTools::TypeNode;
using StateKitTests::Text;
using StateKitTests::UTF8;

namespace
{
constexpr LocalIdentifierInFile kSceneHeroLocalID = 1;
constexpr LocalIdentifierInFile kSceneFirstMachineLocalID = 3;
constexpr LocalIdentifierInFile kSceneSecondMachineLocalID = 4;
constexpr LocalIdentifierInFile kSceneScriptLocalID = 5;

Json ReadSceneFixture(const char* fileName)
{
    std::ifstream stream(TestsSourceDirectory() / "Kits" / "StateKit" / "Fixtures" / fileName);
    EXPECT_TRUE(stream.good());
    std::stringstream text;
    text << stream.rdbuf();
    return Json::parse(text.str());
}

// The value a node stores, the given parts kept and the rest empty: zero numbers, empty
// strings and lists, null references.
Json CompleteSceneValue(const TypeNode& node, const Json& given)
{
    if (node.isArray)
    {
        Json elements = given.is_array() || given.is_string() ? given : Json::array();
        if (elements.is_array())
            for (Json& element : elements)
                element = CompleteSceneValue(node.children[1], element);
        return elements;
    }
    if (node.children.size() == 1 && node.children[0].isArray)
    {
        if (!given.is_null())
            return CompleteSceneValue(node.children[0], given);
        return node.children[0].children[1].type == "char" ? Json("") : Json::array();
    }
    if (!node.children.empty())
    {
        Json fields = Json::object();
        for (const TypeNode& child : node.children)
            fields[child.name] = CompleteSceneValue(child, given.is_object() && given.contains(child.name)
                                                               ? given[child.name]
                                                               : Json());
        return fields;
    }
    return given.is_null() ? Json(0) : given;
}

class StateKitSceneFileTest : public StateKitTests::StateKitTest
{
protected:
    void SetUp() override
    {
        StateKitTest::SetUp();
        m_PreviousDevice = GetGfxDevicePointer();
        SetGfxDevice(&m_Device);
        m_Path = (std::filesystem::temp_directory_path() / ("statekit-scene-" + std::to_string(getpid()))).string();
    }

    void TearDown() override
    {
        SceneFileDescription::DestroySceneObjects(m_SceneObjects);
        GetPersistentManager().CloseFile(m_Path);
        std::filesystem::remove(m_Path);
        SetGfxDevice(m_PreviousDevice);
        StateKitTest::TearDown();
    }

    // The fixture's description with the state-machine component's layout, taken from a live
    // component.
    Json SceneDescription(const char* fileName = "HeroScene.json")
    {
        StateKitFSM* probe = AddMachine(NewGameObject("Probe"), StateKitTests::BuildMachine("FSM", {{"A", {}, {}}}));
        TypeTree tree;
        BuildTypeTree(*FindObjectInMap(probe->GetInstanceID()), tree, kTransferReadWriteFromSerializedFile);
        TypeNode layout;
        std::string error;
        EXPECT_TRUE(SerializedTools::TypeNodeFromTypeTree(tree, layout, error)) << error;
        Json description = ReadSceneFixture(fileName);
        description["types"] = Json::array(
            {Json{{"class", "ScriptBehaviour"}, {"classID", 114}, {"fields", SerializedTools::TypeNodeToJson(layout)["children"]}}});
        for (Json& object : description["objects"])
            if (object["class"] == "ScriptBehaviour")
                object["fields"] = CompleteSceneValue(layout, object["fields"]);
        EXPECT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
        return description;
    }

    // Reads the scene as a level load does; scene objects take no link to the file.
    void LoadScene()
    {
        m_FirstSceneID = SceneFileDescription::LoadSceneFile(m_Path);
        ASSERT_NE(m_FirstSceneID, 0);
        m_SceneObjects = {SceneObject(kSceneHeroLocalID), SceneObject(kSceneScriptLocalID)};
    }

    Object* SceneObject(LocalIdentifierInFile localID)
    {
        return SceneFileDescription::SceneObject(m_FirstSceneID, localID);
    }

    StateKitFSM* SceneComponent(LocalIdentifierInFile localID)
    {
        auto* behaviour = static_cast<::ScriptBehaviour*>(SceneObject(localID));
        return behaviour != nullptr ? static_cast<StateKitFSM*>(behaviour->GetInstance()) : nullptr;
    }

    RecordingGfxDevice m_Device;
    GfxDevice* m_PreviousDevice = nullptr;
    std::string m_Path;
    InstanceID m_FirstSceneID = 0;
    std::vector<Object*> m_SceneObjects;
};
}

TEST_F(StateKitSceneFileTest, StoredMachinesLoadAndRunThroughThePlayerLoop)
{
    std::string error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(SceneDescription(), m_Path, error)) << error;
    LoadScene();
    StateKitFSM* first = SceneComponent(kSceneFirstMachineLocalID);
    StateKitFSM* second = SceneComponent(kSceneSecondMachineLocalID);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(UTF8(second->get_FsmName()), "Second");

    for (int frame = 0; frame < 2; ++frame)
        ASSERT_TRUE(PlayerLoop());
    Fsm* machine = first->fsm;
    EXPECT_EQ(UTF8(first->get_ActiveStateName()), "B");
    for (FsmState* state : *machine->states)
        EXPECT_EQ(state->loopCount, 0);
    ASSERT_EQ(machine->events->GetLength(), 1);
    FsmEvent* finished = (*machine->events)[0];
    EXPECT_EQ(finished, FsmEvent::get_Finished());
    EXPECT_EQ(finished, (*FsmEvent::get_EventList())[6]);
    EXPECT_EQ(UTF8(finished->get_Path()), "System Events/");
    EXPECT_EQ(first->get_FsmVariables()->GetFsmFloat(Text("hp"))->value, 7.0f);
    EXPECT_EQ(UTF8(second->get_ActiveStateName()), "Idle");

    // B's stored actions: the variable parameter is the machine's own "hp"; the old class names
    // find today's classes, and the record was re-saved once under those names.
    FsmState* stateB = machine->GetState(Text("B"));
    ScriptArrayOf<FsmStateAction*>* actions = stateB->get_Actions();
    ASSERT_EQ(actions->GetLength(), 3);
    auto* health = static_cast<StateKitTests::HealthAction*>((*actions)[0]);
    ASSERT_EQ(ScriptRuntime::ObjectGetClass(health), ScriptClassOf<StateKitTests::HealthAction>());
    EXPECT_EQ(health->health, first->get_FsmVariables()->GetFsmFloat(Text("hp")));
    EXPECT_EQ(ScriptRuntime::ObjectGetClass((*actions)[1]), ScriptClassOf<StateKitTests::LibraryFloatClamp>());
    EXPECT_EQ(ScriptRuntime::ObjectGetClass((*actions)[2]), ScriptClassOf<StateKitTests::LibraryIntClamp>());
    EXPECT_EQ(UTF8((*stateB->actionData->actionNames)[2]), "StateWorks.StateKit.Actions.IntClamp");
    EXPECT_EQ((*stateB->actionData->actionHashCodes)[0], 749416744);
    EXPECT_TRUE(ConsoleTexts('E').empty());

    EXPECT_EQ(StateKitGlobals::Instance()->events->Count(), 0);
    EXPECT_EQ(StateKitGlobals::Instance()->variables->GetAllNamedVariables()->GetLength(), 0);
    EXPECT_EQ(FsmEvent::get_EventList()->Count(), 29);
}

// Stored data naming what is not there: an action class that is gone, a transition to a missing
// state before one to a state named twice, an event the machine does not list, a global
// transition into a state that finishes into itself, a variable named twice, a start state that
// names no state. The machine runs what it can and reports the rest.
TEST_F(StateKitSceneFileTest, StoredNamesOfWhatIsNotThereAreSkippedOrReported)
{
    std::string error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(SceneDescription("DamagedNamesScene.json"), m_Path, error))
        << error;
    LoadScene();
    StateKitFSM* names = SceneComponent(kSceneFirstMachineLocalID);
    StateKitFSM* lost = SceneComponent(kSceneSecondMachineLocalID);
    ASSERT_NE(names, nullptr);
    ASSERT_NE(lost, nullptr);
    for (int frame = 0; frame < 2; ++frame)
        ASSERT_TRUE(PlayerLoop());

    Fsm* machine = names->fsm;
    EXPECT_EQ(UTF8(names->get_ActiveStateName()), "A");
    ScriptArrayOf<FsmStateAction*>* actions = machine->GetState(Text("A"))->get_Actions();
    ASSERT_EQ(actions->GetLength(), 2);
    EXPECT_EQ(ScriptRuntime::ObjectGetClass((*actions)[1]), ScriptClassOf<StateKitTests::CountingAction>());
    EXPECT_EQ(static_cast<StateKitTests::CountingAction*>((*actions)[1])->updates, 2);
    const std::vector<std::string> errors = ConsoleTexts('E');
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Could Not Create Action: NoSuchAction (Maybe the script was removed?)"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(machine->GetFsmFloat(Text("hp"))->value, 1.0f);
    // Both stored "GO" entries are the one registered event; "LOOP" was listed by its transition.
    EXPECT_EQ((*machine->events)[0], (*machine->events)[1]);
    EXPECT_TRUE(machine->HasEvent(Text("LOOP")));

    names->SendEvent(Text("GO"));
    EXPECT_EQ(machine->get_ActiveState(), (*machine->states)[1]);
    EXPECT_EQ(machine->LastTransition, (*(*machine->states)[0]->transitions)[1]);
    names->SendEvent(Text("LOOP"));
    EXPECT_FALSE(ScriptingObjectToObject<Behaviour>(names)->GetEnabled());
    EXPECT_NE(ConsoleTexts('E').back().find("Loop : Loop count exceeded maximum: 1000"), std::string::npos)
        << ConsoleTexts('E').back();
    EXPECT_EQ(FsmExecutionStack::StackCount(), 0);

    // No state of the start state's name: the machine never becomes active and ignores events.
    lost->SendEvent(Text("GO"));
    EXPECT_EQ(UTF8(lost->get_ActiveStateName()), "");
    EXPECT_FALSE(lost->get_Active());
    EXPECT_TRUE(lost->fsm->Started);
}
