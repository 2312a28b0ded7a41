/*
 * Loads a physics manager from a data file written on the spot, puts it in the manager context and
 * steps the player loop on a manual clock. A loaded manager changes the process-wide kit, so SetUp
 * saves the kit's parameters, group flags, gravity and default material before the first load, and
 * TearDown writes them back once the objects and the manager are out of use. LoadSettings may be
 * called again during a test to swap the manager. The Make functions build real game objects and
 * components for the tests to query and move.
 */
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/SphereCollider.h"
#include "Runtime/dynamics/kit/KitMaterial.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"
#include "Runtime/player/PlayerLoop.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"

using SerializedTools::Json;

namespace PhysicsSceneTests
{
namespace
{
Json Vector3Field(const char* name)
{
    return Json{{"name", name},
                {"type", "Vector3f"},
                {"fields", Json::array({Json{{"name", "x"}, {"type", "float"}}, Json{{"name", "y"}, {"type", "float"}},
                                        Json{{"name", "z"}, {"type", "float"}}})}};
}

Json FloatField(const char* name)
{
    return Json{{"name", name}, {"type", "float"}};
}
}

Json DefaultPhysicsSettings()
{
    // Gives the name and type of each serialized field; the values below are matched to them by
    // name, so a field added here needs a value there.
    Json fields = Json::array({
        Vector3Field("m_Gravity"),
        Json{{"name", "m_DefaultMaterial"}, {"type", "PPtr<PhysicMaterial>"}},
        FloatField("m_BounceThreshold"),
        FloatField("m_SleepVelocity"),
        FloatField("m_SleepAngularVelocity"),
        FloatField("m_MaxAngularVelocity"),
        FloatField("m_MinPenetrationForPenalty"),
        Json{{"name", "m_SolverIterationCount"}, {"type", "int"}},
        Json{{"name", "m_RaycastsHitTriggers"}, {"type", "bool"}, {"align", true}},
        Json{{"name", "m_LayerCollisionMatrix"}, {"type", "vector"}, {"element", Json{{"type", "unsigned int"}}}},
    });
    // The material reference with file 0 and path 0 points at nothing. The matrix holds 32 words
    // of 32 set bits, so no pair of layers is kept from colliding.
    Json values = {
        {"m_Gravity", Json{{"x", 0.0}, {"y", -9.81}, {"z", 0.0}}},
        {"m_DefaultMaterial", Json{{"m_FileID", 0}, {"m_PathID", 0}}},
        {"m_BounceThreshold", 2.0},
        {"m_SleepVelocity", 0.15},
        {"m_SleepAngularVelocity", 0.14},
        {"m_MaxAngularVelocity", 7.0},
        {"m_MinPenetrationForPenalty", 0.01},
        {"m_SolverIterationCount", 6},
        {"m_RaycastsHitTriggers", true},
        {"m_LayerCollisionMatrix", Json(std::vector<uint32_t>(32, 0xFFFFFFFFu))},
    };
    // LoadSettings asks the file for local ID 1, so the manager has to keep that ID.
    return Json{{"types", Json::array({Json{{"class", "PhysicsManager"}, {"classID", 55}, {"fields", fields}}})},
                {"objects", Json::array({Json{{"localID", 1}, {"class", "PhysicsManager"}, {"fields", values}}})}};
}

PhysicsSceneTest::PhysicsSceneTest() = default;
// Defined here, where WrittenDataFile is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to destroy it.
PhysicsSceneTest::~PhysicsSceneTest() = default;

void PhysicsSceneTest::SaveKitState()
{
    for (int i = 0; i < kKitParameterCount; ++i)
        m_KitParameters.push_back(GetPhysicsKit()->GetParameter(i));
    KitScene& scene = *GetActiveScene();
    // Flags are stored row by row, so pair (i, j) sits at i * kGroupCount + j, the index
    // RestoreKitState reads.
    for (uint16_t i = 0; i < KitScene::kGroupCount; ++i)
        for (uint16_t j = 0; j < KitScene::kGroupCount; ++j)
            m_GroupFlags.push_back(scene.GetGroupCollisionFlag(i, j));
    m_SceneGravity = scene.GetGravity();
    scene.GetMaterialFromIndex(0)->SaveToDesc(m_DefaultMaterial);
}

// Needs an earlier SaveKitState, as it indexes the saved vectors without checking their size.
void PhysicsSceneTest::RestoreKitState()
{
    for (int i = 0; i < kKitParameterCount; ++i)
        GetPhysicsKit()->SetParameter(i, m_KitParameters[static_cast<size_t>(i)]);
    KitScene& scene = *GetActiveScene();
    for (uint16_t i = 0; i < KitScene::kGroupCount; ++i)
        for (uint16_t j = 0; j < KitScene::kGroupCount; ++j)
            scene.SetGroupCollisionFlag(i, j, m_GroupFlags[static_cast<size_t>(i * KitScene::kGroupCount + j)]);
    scene.SetGravity(m_SceneGravity);
    scene.GetMaterialFromIndex(0)->LoadFromDesc(m_DefaultMaterial);
}

void PhysicsSceneTest::SetUp()
{
    ScriptBehaviourTest::SetUp();
    // A failure here leaves SetUp before anything is saved, and the empty parameter list tells
    // TearDown so.
    ASSERT_NE(GetPhysicsKit(), nullptr);
    SaveKitState();
    m_PreviousDevice = GetGfxDevicePointer();
    SetGfxDevice(&m_Device);
    // Has to be read before LoadSettings, which starts by putting this manager back in the slot.
    m_PreviousPhysicsManager = GetManagerFromContext(kPhysicsManagerSlot);
    m_Time->SetFixedTimestep(0.02f);
    m_Time->ResetTime();
    LoadSettings(DefaultPhysicsSettings());
    // The two frames after a time reset move by fixed amounts; later ones follow the clock.
    RunFrames(2, 0.0);
}

void PhysicsSceneTest::TearDown()
{
    // Runs first, so the test's objects are destroyed while the loaded manager is still in its
    // slot.
    ScriptBehaviourTest::TearDown();
    // The slot is handed back before the settings file goes, so it never refers to a manager whose
    // file has been released.
    SetManagerInContext(kPhysicsManagerSlot, m_PreviousPhysicsManager);
    m_SettingsFile.reset();
    SetGfxDevice(m_PreviousDevice);
    if (!m_KitParameters.empty())
        RestoreKitState();
}

void PhysicsSceneTest::LoadSettings(const Json& settings)
{
    // On a repeated call the slot still holds the manager of the old file, which the next line
    // releases.
    SetManagerInContext(kPhysicsManagerSlot, m_PreviousPhysicsManager);
    m_SettingsFile = std::make_unique<WrittenDataFile>(settings, "physicsSettings");
    auto* manager = m_SettingsFile->Load<PhysicsManager>(1);
    ASSERT_NE(manager, nullptr);
    SetManagerInContext(kPhysicsManagerSlot, manager);
    // Awakened only once it is in the slot, so code that looks the manager up while it wakes finds
    // this one.
    manager->AwakeFromLoad(kAwakeDefault);
}

void PhysicsSceneTest::RunFrames(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
    {
        // The clock moves before the frame that is to see the time. A default frame of 0.05 s
        // spans two and a half fixed steps of 0.02 s.
        m_Clock.Advance(seconds);
        // A failed assertion leaves only this function; the calling test carries on.
        ASSERT_TRUE(PlayerLoop());
    }
}

GameObject& PhysicsSceneTest::MakeObject(const char* name, const Vector3f& position, Transform* parent)
{
    GameObject& gameObject = MakeGameObject(name);
    Transform& transform = TransformOf(gameObject);
    if (parent != nullptr)
        transform.SetParent(parent);
    // Placed after parenting, so attaching it cannot shift it away from the requested position.
    transform.SetPosition(position);
    return gameObject;
}

Transform& PhysicsSceneTest::TransformOf(GameObject& gameObject)
{
    return *static_cast<Transform*>(gameObject.GetTransformComponent());
}

Component* PhysicsSceneTest::AddEngineComponent(GameObject& gameObject, ClassID classID)
{
    std::string error;
    Component* component = ProduceComponent(gameObject, classID, nullptr, error);
    // A refused component fails the test with the reason in its message.
    EXPECT_EQ(error, "");
    return component;
}

BoxCollider& PhysicsSceneTest::MakeBox(const char* name, const Vector3f& position, const Vector3f& size)
{
    GameObject& gameObject = MakeObject(name, position);
    BoxCollider& box = Add<BoxCollider>(gameObject);
    box.SetSize(size);
    return box;
}

Rigidbody& PhysicsSceneTest::MakeBall(const char* name, const Vector3f& position, float radius)
{
    GameObject& gameObject = MakeObject(name, position);
    // The body goes on first, so the sphere is added to an object that already has one.
    Rigidbody& body = Add<Rigidbody>(gameObject);
    Add<SphereCollider>(gameObject).SetRadius(radius);
    return body;
}
}
