// "main.assets" end to end through the player loop: the writer builds a root "Rig" at (1,0,0),
// turned 90 degrees about y, scale 2, with children "A" (local (1,0,0)), "B" and "C", and a
// Mover on the rig. Loaded as a level is, the Mover's Start moves the children around,
// starts coroutines and repeating invokes; frames of 0.125 s then show when each resumes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/PlayerLoop.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

namespace RigShow
{
// What the Mover saw, in order: the transform rows at Start, then every coroutine step and
// tick with the frame time.
inline std::vector<std::string> g_RigReport;

std::string RigTime()
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", GetTimeManager().GetCurTime());
    return text;
}

std::string RigVector(const RevazErevav::Vector3& v)
{
    char text[64];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", v.x + 0.0f, v.y + 0.0f, v.z + 0.0f);
    return text;
}

// Yields its values in turn and reports each step.
class RigRoutine : public ScriptObject
{
    SCRIPT_CLASS(RigRoutine, ScriptObject, kGameAssemblyName, "RigShow", "RigRoutine")
public:
    ScriptString* name;
    ScriptArrayOf<ScriptObject*>* yields;
    ScriptObject* current;
    int32_t step;

    bool MoveNext()
    {
        g_RigReport.push_back(ScriptRuntime::StringToUTF8(name) + " " + std::to_string(step) + " at " + RigTime());
        if (step >= yields->GetLength())
            return false;
        current = (*yields)[step++];
        return true;
    }
    ScriptObject* get_Current() { return current; }
};

class Mover : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Mover, RevazErevav::ScriptBehaviour, kGameAssemblyName, "RigShow", "Mover")
public:
    void Start();
    void Update();
    void Tick() { g_RigReport.push_back("tick at " + RigTime()); }

private:
    void MoveChildren();
    void StartRoutines();
};

RigRoutine* MakeRigRoutine(const char* name, std::vector<ScriptObject*> values)
{
    auto* routine = ScriptNew<RigRoutine>();
    routine->name = ScriptRuntime::StringNewUTF8(name);
    routine->yields = ScriptArrayOf<ScriptObject*>::View(
        ScriptRuntime::ArrayNew(ScriptClassOf<ScriptObject>(), static_cast<int32_t>(values.size())));
    for (size_t i = 0; i < values.size(); ++i)
        (*routine->yields)[static_cast<int32_t>(i)] = values[i];
    return routine;
}

std::string RaisedText(void (*call)(Mover*), Mover* mover)
{
    try
    {
        call(mover);
    }
    catch (const ScriptThrownException& thrown)
    {
        return ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(thrown.GetException()));
    }
    return "nothing raised";
}

void Mover::Start()
{
    MoveChildren();
    StartRoutines();
}

void Mover::MoveChildren()
{
    RevazErevav::Transform* rig = get_transform();
    RevazErevav::Transform* a = rig->Find(ScriptRuntime::StringNewUTF8("A"));
    g_RigReport.push_back("A.position " + RigVector(a->get_position()));
    a->SetParent(nullptr, false);
    g_RigReport.push_back("A unparented, local " + RigVector(a->get_localPosition()));
    a->set_parent(rig);
    g_RigReport.push_back("A under Rig, position " + RigVector(a->get_position()));
    rig->DetachChildren();
    int32_t roots = 0;
    for (const char* name : {"A", "B", "C"})
        roots += RevazErevav::GameObject::Find(ScriptRuntime::StringNewUTF8(name))->get_transform()->get_parent() ==
                 nullptr;
    g_RigReport.push_back("roots after DetachChildren " + std::to_string(roots));
    const std::string raised = RaisedText([](Mover* self) { self->get_transform()->GetChild(-1); }, this);
    g_RigReport.push_back("GetChild(-1): " + raised);
}

void Mover::StartRoutines()
{
    StartCoroutine(MakeRigRoutine("wait", {ScriptNew<RevazErevav::WaitForSeconds>(0.5f)}));
    if (StartCoroutine(MakeRigRoutine("empty", {})) == nullptr)
        g_RigReport.push_back("empty gave null");
    RevazErevav::Coroutine* awaited =
        StartCoroutine(MakeRigRoutine("long", {ScriptNew<RevazErevav::WaitForSeconds>(1.0f)}));
    StartCoroutine(MakeRigRoutine("first", {awaited}));
    StartCoroutine(MakeRigRoutine("second", {awaited}));
    InvokeRepeating(ScriptRuntime::StringNewUTF8("Tick"), 1.0f, 0.5f);
    g_RigReport.push_back("rate 0.00001: " + RaisedText(
                                                 [](Mover* self) {
                                                     self->InvokeRepeating(ScriptRuntime::StringNewUTF8("Tick"), 1.0f,
                                                                           0.00001f);
                                                 },
                                                 this));
}

void Mover::Update()
{
    if (GetTimeManager().GetCurTime() == 2.25)
    {
        g_RigReport.push_back("cancel at " + RigTime());
        CancelInvoke(ScriptRuntime::StringNewUTF8("Tick"));
    }
}

SCRIPT_MEMBERS(RigRoutine)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(yields);
    SCRIPT_FIELD(current);
    SCRIPT_FIELD(step);
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_MEMBERS(Mover)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Tick);
}
}

namespace ScriptEngineTests
{
namespace
{
using SerializedTools::Json;

constexpr LocalIdentifierInFile kRigID = 1;
constexpr LocalIdentifierInFile kRigMoverID = 3;
constexpr LocalIdentifierInFile kRigScriptID = 4;
constexpr LocalIdentifierInFile kRigChildAID = 5;
constexpr LocalIdentifierInFile kRigLastID = 10;

const char* const kRigSceneTypes = R"({"types": [
  {"class": "GameObject", "classID": 1, "fields": [
    {"name": "m_Component", "type": "vector", "element": {"type": "pair", "fields": [
      {"name": "first", "type": "int"}, {"name": "second", "type": "PPtr<Component>"}]}},
    {"name": "m_Layer", "type": "unsigned int"}, {"name": "m_Name", "type": "string"},
    {"name": "m_Tag", "type": "UInt16"}, {"name": "m_IsActive", "type": "bool"}]},
  {"class": "Transform", "classID": 4, "fields": [
    {"name": "m_GameObject", "type": "PPtr<GameObject>"},
    {"name": "m_LocalRotation", "type": "Quaternionf", "fields": [{"name": "x", "type": "float"},
      {"name": "y", "type": "float"}, {"name": "z", "type": "float"}, {"name": "w", "type": "float"}]},
    {"name": "m_LocalPosition", "type": "Vector3f", "fields": [{"name": "x", "type": "float"},
      {"name": "y", "type": "float"}, {"name": "z", "type": "float"}]},
    {"name": "m_LocalScale", "type": "Vector3f", "fields": [{"name": "x", "type": "float"},
      {"name": "y", "type": "float"}, {"name": "z", "type": "float"}]},
    {"name": "m_Children", "type": "vector", "element": {"type": "PPtr<Transform>"}},
    {"name": "m_Father", "type": "PPtr<Transform>"}]},
  {"class": "ScriptAsset", "classID": 115, "fields": [
    {"name": "m_Name", "type": "string"}, {"name": "m_ExecutionOrder", "type": "int"},
    {"name": "m_PropertiesHash", "type": "unsigned int"}, {"name": "m_ClassName", "type": "string"},
    {"name": "m_Namespace", "type": "string"}, {"name": "m_AssemblyName", "type": "string"},
    {"name": "m_IsEditorScript", "type": "bool"}]},
  {"class": "Mover", "classID": 114, "fields": [
    {"name": "m_GameObject", "type": "PPtr<GameObject>"}, {"name": "m_Enabled", "type": "UInt8", "align": true},
    {"name": "m_Script", "type": "PPtr<ScriptAsset>"}, {"name": "m_Name", "type": "string", "align": true}]}
]})";

Json RigReference(LocalIdentifierInFile localID)
{
    return Json{{"m_FileID", 0}, {"m_PathID", localID}};
}

Json RigComponentEntry(int classID, LocalIdentifierInFile localID)
{
    return Json{{"first", classID}, {"second", RigReference(localID)}};
}

Json RigGameObject(LocalIdentifierInFile localID, const char* name, Json components)
{
    return Json{{"localID", localID},
                {"class", "GameObject"},
                {"fields",
                 {{"m_Component", components}, {"m_Layer", 0}, {"m_Name", name}, {"m_Tag", 0}, {"m_IsActive", true}}}};
}

Json RigTransform(LocalIdentifierInFile localID, LocalIdentifierInFile gameObject, Json rotation, Json position,
                  float scale, Json children, LocalIdentifierInFile father)
{
    return Json{{"localID", localID},
                {"class", "Transform"},
                {"fields",
                 {{"m_GameObject", RigReference(gameObject)},
                  {"m_LocalRotation", rotation},
                  {"m_LocalPosition", position},
                  {"m_LocalScale", {{"x", scale}, {"y", scale}, {"z", scale}}},
                  {"m_Children", children},
                  {"m_Father", RigReference(father)}}}};
}

// Ids: Rig 1 (transform 2, mover 3, script 4); A, B, C at 5, 7, 9 with transforms 6, 8, 10.
Json RigSceneDescription()
{
    Json description = Json::parse(kRigSceneTypes);
    Json& objects = description["objects"];
    const Json identity = {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}};
    const Json origin = {{"x", 0}, {"y", 0}, {"z", 0}};
    objects.push_back(RigGameObject(kRigID, "Rig", {RigComponentEntry(4, 2), RigComponentEntry(114, kRigMoverID)}));
    objects.push_back(RigTransform(2, kRigID, {{"x", 0}, {"y", 0.70710677}, {"z", 0}, {"w", 0.70710677}},
                                   {{"x", 1}, {"y", 0}, {"z", 0}}, 2.0f,
                                   {RigReference(6), RigReference(8), RigReference(10)}, 0));
    objects.push_back({{"localID", kRigMoverID},
                       {"class", "Mover"},
                       {"fields",
                        {{"m_GameObject", RigReference(kRigID)},
                         {"m_Enabled", 1},
                         {"m_Script", RigReference(kRigScriptID)},
                         {"m_Name", ""}}}});
    objects.push_back({{"localID", kRigScriptID},
                       {"class", "ScriptAsset"},
                       {"fields",
                        {{"m_Name", "Mover"},
                         {"m_ExecutionOrder", 0},
                         {"m_PropertiesHash", 0},
                         {"m_ClassName", "Mover"},
                         {"m_Namespace", "RigShow"},
                         {"m_AssemblyName", kGameAssemblyName},
                         {"m_IsEditorScript", false}}}});
    const char* const names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
    {
        const LocalIdentifierInFile gameObject = kRigChildAID + 2 * i;
        objects.push_back(RigGameObject(gameObject, names[i], {RigComponentEntry(4, gameObject + 1)}));
        objects.push_back(RigTransform(gameObject + 1, gameObject, identity,
                                       i == 0 ? Json{{"x", 1}, {"y", 0}, {"z", 0}} : origin, 1.0f, Json::array(), 2));
    }
    return description;
}

// The clock starts at the time manager's second frame after its reset (0.02 as a float), which
// anchors frame time to the clock itself: later frames land on exact multiples of 0.125.
class RigSceneEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        RigShow::g_RigReport.clear();
        m_Time->ResetTime();
        m_Path = m_Folder / "main.assets";
        std::string error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(RigSceneDescription(), m_Path, error)) << error;
        PersistentManager& manager = GetPersistentManager();
        std::thread loadingThread([&] {
            ScriptThread* thread = ScriptRuntime::ThreadAttach();
            m_FirstID = manager.GetHighestPersistentID() + 2;
            EXPECT_FALSE(manager.ReadFileThreaded(m_Path, nullptr, nullptr, -1, true, nullptr));
            ScriptRuntime::ThreadDetach(thread);
        });
        loadingThread.join();
        manager.IntegrateAllPending();
    }

    void TearDown() override
    {
        for (LocalIdentifierInFile gameObject : {kRigID, kRigChildAID, kRigChildAID + 2, kRigChildAID + 4})
            if (::Object* object = Loaded(gameObject))
                DestroyObjectImmediate(object, true);
        for (LocalIdentifierInFile localID = 1; localID <= kRigLastID; ++localID)
            if (::Object* object = Loaded(localID))
                DestroySingleObject(object);
        PersistentManager& manager = GetPersistentManager();
        manager.ForgetFileObjects(m_Path);
        manager.CloseFile(m_Path);
    }

    ::Object* Loaded(LocalIdentifierInFile localID) { return FindObjectInMap(m_FirstID + 2 * localID); }

    // Frames at 0 and 0.02 (the reset frames), then at 0.125, 0.25, ... up to `until`.
    void RunFramesUntil(double until)
    {
        ASSERT_TRUE(PlayerLoop());
        ASSERT_TRUE(PlayerLoop());
        for (double now = 0.125; now <= until; now += 0.125)
        {
            m_Clock.Advance(now - m_Clock.Now());
            ASSERT_TRUE(PlayerLoop());
        }
    }

    ManualClock m_Clock{static_cast<double>(0.02f)};
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_Calls{kDelayedCallManagerSlot};
    TemporaryFolder m_Folder;
    std::string m_Path;
    InstanceID m_FirstID = 0;
};
}

TEST_F(RigSceneEndToEnd, TheMoverReshapesTheRigAndItsRoutinesResumeOnTime)
{
    for (LocalIdentifierInFile localID = 1; localID <= kRigLastID; ++localID)
        ASSERT_NE(Loaded(localID), nullptr) << localID;
    ConsoleCapture console;
    RunFramesUntil(3.0);

    const std::vector<std::string> expected = {
        "A.position (1.00, 0.00, -2.00)",
        "A unparented, local (1.00, 0.00, 0.00)",
        "A under Rig, position (1.00, 0.00, 0.00)",
        "roots after DetachChildren 3",
        "GetChild(-1): Transform child out of bounds",
        "wait 0 at 0.000",
        "empty 0 at 0.000",
        "empty gave null",
        "long 0 at 0.000",
        "first 0 at 0.000",
        "second 0 at 0.000",
        "rate 0.00001: Invoke repeat rate has to be larger than 0.00001F)",
        "wait 1 at 0.500",
        "tick at 1.000",
        "long 1 at 1.000",
        "first 1 at 1.000",
        "tick at 1.500",
        "tick at 2.000",
        "cancel at 2.250",
    };
    EXPECT_EQ(RigShow::g_RigReport, expected);
    EXPECT_NE(console.Text().find("Another coroutine is already waiting for this coroutine!\nCurrently only one "
                                  "coroutine can wait for another coroutine!"),
              std::string::npos)
        << console.Text();
}
}
