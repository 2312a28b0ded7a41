// "main.assets" end to end through the player loop: the writer builds a root "Rig" at (1,0,0),
// turned 90 degrees about y, scale 2, with children "A" (local (1,0,0)), "B" and "C", and a
// Mover on the rig. Loaded as a level is, the Mover's Start moves the children around,
// starts coroutines and repeating invokes; frames of 0.125 s then show when each resumes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/player/PlayerLoop.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SceneFileDescription.h"

namespace RigShow
{
// What the Mover saw, in order: the transform rows at Start, then every coroutine step and
// tick with the frame time.
inline std::vector<std::string> g_RigReport;

// Three decimals are enough to print multiples of 0.125 exactly, so the expected rows can be
// compared as text.
std::string RigTime()
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", GetTimeManager().GetCurTime());
    return text;
}

// Adding 0.0f turns a negative zero into a positive one; otherwise such a component would print as
// -0.00 and break the comparison.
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
    // Not null even for a routine without values: MakeRigRoutine then stores an array of length 0.
    ScriptArrayOf<ScriptObject*>* yields;
    ScriptObject* current;
    // Index of the next value to yield; it begins at 0 because a new script object's fields are
    // zeroed.
    int32_t step;

    // The report comes before the end is tested, so the call that finishes the routine shows up
    // too: one value gives the rows "wait 0" and "wait 1".
    bool MoveNext()
    {
        g_RigReport.push_back(ScriptRuntime::StringToUTF8(name) + " " + std::to_string(step) + " at " + RigTime());
        if (step >= yields->GetLength())
            return false;
        // The value is stored for get_Current before the step moves on, so current belongs to the
        // step just reported.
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
    // These two are not registered as script methods; they are plain helpers that Start calls.
    void MoveChildren();
    void StartRoutines();
};

// Copies the values into a script array, in order. An empty list is allowed and makes a routine
// that ends on its first step.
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

// Takes a plain function pointer, so the lambdas passed in cannot capture and get the Mover as an
// argument. It returns the message alone, or a fixed text that would show up in the report if
// nothing was raised.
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

// The order is fixed by the expected report: transform rows first, then the first step of each
// routine.
void Mover::Start()
{
    MoveChildren();
    StartRoutines();
}

void Mover::MoveChildren()
{
    RevazErevav::Transform* rig = get_transform();
    RevazErevav::Transform* a = rig->Find(ScriptRuntime::StringNewUTF8("A"));
    // The local (1,0,0) is scaled by 2 to (2,0,0), turned about y to (0,0,-2) and moved by the
    // rig's (1,0,0), which gives (1,0,-2).
    g_RigReport.push_back("A.position " + RigVector(a->get_position()));
    // With false the local values are kept, so A stays at local (1,0,0) and jumps in the world.
    a->SetParent(nullptr, false);
    g_RigReport.push_back("A unparented, local " + RigVector(a->get_localPosition()));
    // The property keeps the world position instead: A stays at (1,0,0) although its parent is
    // scaled and turned.
    a->set_parent(rig);
    g_RigReport.push_back("A under Rig, position " + RigVector(a->get_position()));
    rig->DetachChildren();
    // Each comparison adds 1 when the object has no parent, so 3 means that A, B and C were all
    // detached.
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
    // StartCoroutine runs the first step at once, hence "wait 0" at 0.000; the next follows half a
    // second later.
    StartCoroutine(MakeRigRoutine("wait", {ScriptNew<RevazErevav::WaitForSeconds>(0.5f)}));
    // This routine ends within that first step, so there is no running coroutine to hand back and
    // the result is null.
    if (StartCoroutine(MakeRigRoutine("empty", {})) == nullptr)
        g_RigReport.push_back("empty gave null");
    RevazErevav::Coroutine* awaited =
        StartCoroutine(MakeRigRoutine("long", {ScriptNew<RevazErevav::WaitForSeconds>(1.0f)}));
    // Resumes when "long" ends, in the same frame at 1.000.
    StartCoroutine(MakeRigRoutine("first", {awaited}));
    // A coroutine accepts one waiter and "first" already has the place. This one is reported on
    // the console and does not resume, so no "second 1" is expected.
    StartCoroutine(MakeRigRoutine("second", {awaited}));
    // First call after 1 second, then every 0.5: ticks at 1.0, 1.5 and 2.0, until Update cancels
    // the one due at 2.5.
    InvokeRepeating(ScriptRuntime::StringNewUTF8("Tick"), 1.0f, 0.5f);
    // The refused call must not leave a second series behind; the report has a single tick at each
    // time.
    g_RigReport.push_back("rate 0.00001: " + RaisedText(
                                                 [](Mover* self) {
                                                     self->InvokeRepeating(ScriptRuntime::StringNewUTF8("Tick"), 1.0f,
                                                                           0.00001f);
                                                 },
                                                 this));
}

void Mover::Update()
{
    // Exact comparison works because frame times are exact multiples of 0.125, and 2.25 is 18 of
    // them. Other frame steps could miss it, and the ticks would go on.
    if (GetTimeManager().GetCurTime() == 2.25)
    {
        g_RigReport.push_back("cancel at " + RigTime());
        CancelInvoke(ScriptRuntime::StringNewUTF8("Tick"));
    }
}

SCRIPT_MEMBERS(RigRoutine)
{
    // The interface is what lets StartCoroutine drive the object through MoveNext and get_Current.
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(yields);
    SCRIPT_FIELD(current);
    SCRIPT_FIELD(step);
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

// The engine reaches these methods by name: Start and Update from the player loop, Tick through
// InvokeRepeating.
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
using namespace SceneFileDescription;

constexpr LocalIdentifierInFile kRigID = 1;
constexpr LocalIdentifierInFile kRigMoverID = 3;
constexpr LocalIdentifierInFile kRigScriptID = 4;
constexpr LocalIdentifierInFile kRigChildAID = 5;
// The loops in TearDown and in the test run from 1 to this id, so the ids must have no gaps.
constexpr LocalIdentifierInFile kRigLastID = 10;

// Ids: Rig 1 (transform 2, mover 3, script 4); A, B, C at 5, 7, 9 with transforms 6, 8, 10.
Json RigSceneDescription()
{
    Json description = DescriptionWithTypes(
        {GameObjectLayout(), TransformLayout(), ScriptAssetLayout(), ScriptComponentLayout("Mover")});
    Json& objects = description["objects"];
    objects.push_back(GameObjectObject(kRigID, "Rig", {ComponentEntry(4, 2), ComponentEntry(114, kRigMoverID)}));
    // A quaternion holds the half angle: sine and cosine of 45 degrees are both about 0.7071,
    // which makes 90 degrees about y.
    const Json quarterTurnAboutY = {{"x", 0}, {"y", 0.70710677}, {"z", 0}, {"w", 0.70710677}};
    objects.push_back(TransformObject(2, kRigID, {6, 8, 10}, 0, quarterTurnAboutY, Vector3Value(1, 0, 0),
                                      Vector3Value(2.0f, 2.0f, 2.0f)));
    objects.push_back(BehaviourObject(kRigMoverID, "Mover", kRigID, kRigScriptID));
    objects.push_back(ScriptAssetObject(kRigScriptID, "Mover", "RigShow"));
    const char* const names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
    {
        // Each child takes two ids, game object then transform: i = 1 gives 7 and 8.
        const LocalIdentifierInFile gameObject = kRigChildAID + 2 * i;
        objects.push_back(GameObjectObject(gameObject, names[i], Json::array({ComponentEntry(4, gameObject + 1)})));
        objects.push_back(TransformObject(gameObject + 1, gameObject, {}, 2, IdentityRotation(),
                                          i == 0 ? Vector3Value(1, 0, 0) : Vector3Value(0, 0, 0),
                                          Vector3Value(1.0f, 1.0f, 1.0f)));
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
        // The report is global and outlives a test, so rows from an earlier run must go before the
        // scene loads.
        RigShow::g_RigReport.clear();
        m_Time->ResetTime();
        m_Path = m_Folder / "main.assets";
        std::string error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(RigSceneDescription(), m_Path, error)) << error;
        m_FirstID = LoadSceneFile(m_Path);
        ASSERT_NE(m_FirstID, 0);
    }

    void TearDown() override
    {
        // The Mover detached the children, so destroying the rig does not take them along; each
        // game object is destroyed by itself. The second loop then removes what is left, such as
        // the script asset.
        for (LocalIdentifierInFile gameObject : {kRigID, kRigChildAID, kRigChildAID + 2, kRigChildAID + 4})
            if (::Object* object = Loaded(gameObject))
                DestroyObjectImmediate(object, true);
        for (LocalIdentifierInFile localID = 1; localID <= kRigLastID; ++localID)
            if (::Object* object = Loaded(localID))
                DestroySingleObject(object);
        CloseSceneFile(m_Path);
    }

    ::Object* Loaded(LocalIdentifierInFile localID) { return SceneObject(m_FirstID, localID); }

    // Frames at 0 and 0.02 (the reset frames), then at 0.125, 0.25, ... up to `until`.
    void RunFramesUntil(double until)
    {
        ASSERT_TRUE(PlayerLoop());
        ASSERT_TRUE(PlayerLoop());
        // 0.125 is exact in binary, so the sum does not drift; up to 3.0 it makes 24 frames after
        // the first two.
        for (double now = 0.125; now <= until; now += 0.125)
        {
            // Advances by the difference to the clock's present time, so the first step is about
            // 0.105 and the later ones 0.125.
            m_Clock.Advance(now - m_Clock.Now());
            ASSERT_TRUE(PlayerLoop());
        }
    }

    // Declared before the managers, so the clock exists when they are built and is destroyed after
    // them.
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
    // Start runs in the first frame and causes the warning there, so the capture has to be open
    // before any frame.
    ConsoleCapture console;
    RunFramesUntil(3.0);

    // The whole list is compared, so a missing, extra or misplaced row fails. Nothing follows
    // "cancel", although the frames go on to 3.0.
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
