// Script events from stored data, end to end: the writer builds "main.assets" with a board whose
// panel holds persistent calls on a receiver (Int mode with 7 on SetLevel, EventDefined on
// SetVolume, one Off); loaded as a level is and run by the player loop in 0.125 s frames, the
// panel's first Update fires its event and adds a speaker, whose required microphone comes first,
// and listeners come and go around the stored calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/ScriptEngine/ScriptEventTestClasses.h"
#include "Tests/Support/SceneFileDescription.h"

namespace EventTests
{
namespace
{
using namespace SceneFileDescription;
using Log = std::vector<std::string>;

constexpr LocalIdentifierInFile kBoardID = 1;
constexpr LocalIdentifierInFile kPanelID = 3;
constexpr LocalIdentifierInFile kReceiverID = 4;
// The identifiers run from 1 to 8 without gaps, and TearDown walks up to this one; an object added
// to the file has to move it.
constexpr LocalIdentifierInFile kLastBoardFileID = 8;

// The stored shape of the panel's script fields. The names and nesting must match what StoredCall
// and BoardDescription write. The one-byte m_BoolArgument is marked as aligned because the int
// m_CallState follows it. Neither firstValue nor fired is described, so a loaded panel keeps the
// 2.5 and false that the class gives them.
Json EventPanelLayout()
{
    return ScriptComponentLayout("EventPanel", Json::parse(R"([
      {"name": "onValue", "type": "ValueEvent", "fields": [
        {"name": "m_PersistentCalls", "type": "PersistentCallGroup", "fields": [
          {"name": "m_Calls", "type": "PersistentCall", "element": {"type": "PersistentCall", "fields": [
            {"name": "m_Target", "type": "PPtr<$Object>"},
            {"name": "m_MethodName", "type": "string"},
            {"name": "m_Mode", "type": "int"},
            {"name": "m_Arguments", "type": "ArgumentCache", "fields": [
              {"name": "m_ObjectArgument", "type": "PPtr<$Object>"},
              {"name": "m_ObjectArgumentAssemblyTypeName", "type": "string"},
              {"name": "m_IntArgument", "type": "int"},
              {"name": "m_FloatArgument", "type": "float"},
              {"name": "m_StringArgument", "type": "string"},
              {"name": "m_BoolArgument", "type": "UInt8", "align": true}]},
            {"name": "m_CallState", "type": "int"}]}}]},
        {"name": "m_TypeName", "type": "string"}]}])"));
}

// One record as it stands in the file, always aimed at the receiver. The caller picks the mode and
// the int; the other arguments are filled with zeros, empty texts and a reference to no object,
// since the layout expects every field to be present.
Json StoredCall(const char* method, int mode, int intArgument, int callState)
{
    return Json{{"m_Target", Reference(kReceiverID)},
                {"m_MethodName", method},
                {"m_Mode", mode},
                {"m_Arguments",
                 {{"m_ObjectArgument", Reference(0)},
                  {"m_ObjectArgumentAssemblyTypeName", ""},
                  {"m_IntArgument", intArgument},
                  {"m_FloatArgument", 0.0},
                  {"m_StringArgument", ""},
                  {"m_BoolArgument", 0}}},
                {"m_CallState", callState}};
}

Json BoardDescription()
{
    // Each kind of object pushed below needs its layout in this list. The receiver stores no
    // script fields, so its layout is given by name alone.
    Json description = DescriptionWithTypes({GameObjectLayout(), TransformLayout(), ScriptAssetLayout(),
                                             EventPanelLayout(), ScriptComponentLayout("EventReceiver")});
    Json& objects = description["objects"];
    // The entries point to objects 2, 3 and 4, and their order is the order of the first three
    // components the test finds on the board.
    objects.push_back(GameObjectObject(
        kBoardID, "Board", {ComponentEntry(4, 2), ComponentEntry(114, kPanelID), ComponentEntry(114, kReceiverID)}));
    objects.push_back(TransformObject(2, kBoardID, {}, 0));
    // PersistentListenerMode: EventDefined 0, Void 1, Int 3; DarevEventCallState: Off 0, RuntimeOnly 2.
    Json calls = Json::array({StoredCall("SetLevel", 3, 7, 2), StoredCall("SetVolume", 0, 0, 2),
                              StoredCall("Silent", 1, 0, 0)});
    const Json onValue = {{"m_PersistentCalls", {{"m_Calls", calls}}}, {"m_TypeName", ""}};
    // The 5 here and the 6 of the receiver are the identifiers of the script assets below, which
    // tie each behaviour to its script class.
    objects.push_back(BehaviourObject(kPanelID, "EventPanel", kBoardID, 5, {{"onValue", onValue}}));
    objects.push_back(BehaviourObject(kReceiverID, "EventReceiver", kBoardID, 6));
    objects.push_back(ScriptAssetObject(5, "EventPanel", "EventTests"));
    objects.push_back(ScriptAssetObject(6, "EventReceiver", "EventTests"));
    // The scripts the panel adds at run time.
    objects.push_back(ScriptAssetObject(7, "EventSpeaker", "EventTests"));
    // The microphone's script must be there too: the panel never names it, but adding the speaker
    // requires it.
    objects.push_back(ScriptAssetObject(kLastBoardFileID, "EventMicrophone", "EventTests"));
    return description;
}

class ScriptEventsEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        g_EventLog.clear();
        m_Path = m_Folder / "main.assets";
        std::string error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(BoardDescription(), m_Path, error)) << error;
        // The first identifier is what Loaded turns local identifiers into live objects with, so
        // nothing can be looked up before this line.
        m_FirstID = LoadSceneFile(m_Path);
        ASSERT_NE(m_FirstID, 0);
        // The player's scripting manager lists every script of the build; here, the two the
        // panel adds at run time.
        for (LocalIdentifierInFile localID : {7, 8})
            if (auto* script = dynamic_cast<ScriptAsset*>(Loaded(localID)))
                GetScriptingManager().RegisterScript(script);
        // The fixed step equals the length of a frame, and 0.125 is exact in binary, so no
        // rounding builds up over the frames.
        m_Time->SetFixedTimestep(0.125f);
        m_Time->ResetTime();
    }

    void TearDown() override
    {
        // The board goes first and takes its components with it, those added at run time included.
        // The loop after it then finds only what is left, such as the script assets.
        if (Object* board = Loaded(kBoardID))
            DestroyObjectImmediate(board, true);
        for (LocalIdentifierInFile localID = 1; localID <= kLastBoardFileID; ++localID)
            if (Object* object = Loaded(localID))
                DestroySingleObject(object);
        // The file is closed once its objects are gone, and before the temporary folder goes away
        // with the fixture.
        CloseSceneFile(m_Path);
        g_EventLog.clear();
    }

    // Gives null for an object that does not exist or is already destroyed, which TearDown relies
    // on.
    Object* Loaded(LocalIdentifierInFile localID) { return SceneObject(m_FirstID, localID); }

    template <class T>
    T* ScriptInstanceOf(LocalIdentifierInFile localID)
    {
        // The cast is unchecked, so the identifier must be that of a script behaviour, and T must
        // be its script class. A missing object stays null through the cast and gives null.
        auto* behaviour = static_cast<::ScriptBehaviour*>(Loaded(localID));
        return behaviour != nullptr ? static_cast<T*>(behaviour->GetInstance()) : nullptr;
    }

    // One turn of the player loop. The clock moves only by hand, so a frame lasts 0.125 s however
    // long the test really takes.
    void RunFrame()
    {
        m_Clock.Advance(0.125);
        ASSERT_TRUE(PlayerLoop());
    }

    TemporaryFolder m_Folder;
    std::string m_Path;
    InstanceID m_FirstID = 0;
    ManualClock m_Clock;
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_DelayedCalls{kDelayedCallManagerSlot};
};

TEST_F(ScriptEventsEndToEnd, ThePanelsFirstUpdateRunsTheStoredCallsBeforeTheListeners)
{
    auto* panel = ScriptInstanceOf<EventPanel>(kPanelID);
    auto* receiver = ScriptInstanceOf<EventReceiver>(kReceiverID);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(receiver, nullptr);
    ValueEvent* onValue = panel->onValue;
    ASSERT_NE(onValue, nullptr);
    // Read from the file: three stored calls, resolved only when the event first fires.
    EXPECT_EQ(onValue->m_PersistentCalls->m_Calls->Count(), 3);
    // Loading fills in the records but resolves nothing, so a target read later than the panel can
    // still be found when the event fires.
    EXPECT_TRUE(onValue->m_CallsDirty);
    EXPECT_EQ(ScriptRuntime::StringToUTF8(onValue->m_TypeName), "EventTests.ValueEvent, Assembly-CSharp");

    // Added before the first firing, still run after the stored calls; the Off call stays silent.
    onValue->AddListener(ReceiverAction(receiver, "Heard"));
    // Only the first Update fires the event. The further frames show that it does not fire again:
    // each entry is in the log just once.
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    // The 7 is the stored int, while both 2.5 entries are the panel's firstValue: SetVolume gets
    // it through EventDefined and Heard as a listener.
    EXPECT_EQ(g_EventLog, (Log{"level 7", "volume 2.5", "heard 2.5"}));
    EXPECT_EQ(receiver->level, 7);
    EXPECT_EQ(receiver->volume, 2.5f);
    EXPECT_FALSE(onValue->m_CallsDirty);
    auto& board = *static_cast<::GameObject*>(Loaded(kBoardID));
    std::vector<std::string> components;
    for (int i = 0; i < board.GetComponentCount(); ++i)
    {
        // All script components share one engine class, so they are told apart by the name of
        // their script class; the transform gives its engine class name.
        Component* component = board.GetComponentAtIndex(i);
        components.push_back(component->IsDerivedFromClass(::ScriptBehaviour::kClassID)
                                 ? static_cast<::ScriptBehaviour*>(component)->GetScriptClassName()
                                 : std::string(component->GetClassName()));
    }
    // The panel asked only for a speaker; the microphone stands before it because a required
    // component is added first.
    EXPECT_EQ(components, (Log{"Transform", "EventPanel", "EventReceiver", "EventMicrophone", "EventSpeaker"}));

    // A listener added twice runs twice; one RemoveListener removes both.
    RevazErevav::Events::DarevAction<float>* echo = ReceiverAction(receiver, "Echo");
    onValue->AddListener(echo);
    onValue->AddListener(echo);
    g_EventLog.clear();
    onValue->Invoke(1.0f);
    // Heard is still there from the start, and the stored int stays 7 whatever value the event is
    // fired with.
    EXPECT_EQ(g_EventLog, (Log{"level 7", "volume 1", "heard 1", "echo 1", "echo 1"}));
    onValue->RemoveListener(echo);
    g_EventLog.clear();
    onValue->Invoke(2.0f);
    EXPECT_EQ(g_EventLog, (Log{"level 7", "volume 2", "heard 2"}));

    // One added while the event fires runs from the next firing on.
    receiver->watched = onValue;
    // AddEcho adds to the event in watched, so that field has to be set before the event fires.
    onValue->AddListener(ReceiverAction(receiver, "AddEcho"));
    g_EventLog.clear();
    onValue->Invoke(3.0f);
    EXPECT_EQ(g_EventLog, (Log{"level 7", "volume 3", "heard 3", "add echo"}));
    g_EventLog.clear();
    // A new delegate is enough to remove the old one, as they match by target and method. It has
    // to go before the next firing, which would otherwise add a second Echo.
    onValue->RemoveListener(ReceiverAction(receiver, "AddEcho"));
    onValue->Invoke(4.0f);
    // The Echo added during the previous firing now runs, after Heard, which was added earlier.
    EXPECT_EQ(g_EventLog, (Log{"level 7", "volume 4", "heard 4", "echo 4"}));
}
}
}
