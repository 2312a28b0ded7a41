/*
 * Checks that the physics manager's settings reach the process-wide kit and its active scene, and
 * that values which are not finite are turned away. Most tests create a manager directly or read
 * one from a settings file written on the spot, then compare it with the kit. Reading puts some
 * values into kit parameters at once, while gravity and the layer matrix reach the scene in
 * AwakeFromLoad. Because kit and scene outlive a test, the fixture records their state before it
 * and writes it back after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dynamics/PhysicMaterial.h"
#include "Runtime/dynamics/PhysicsKitServices.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitMaterial.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"
#include "Runtime/persistence/SerializedFile.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

namespace
{
using SerializedTools::Json;

// The settings file's layout with the bounce threshold under its old, misspelt name.
const char* const kPhysicsManagerTypesJson = R"([{"class": "PhysicsManager", "classID": 55, "fields": [
  {"name": "m_Gravity", "type": "Vector3f", "fields": [
    {"name": "x", "type": "float"}, {"name": "y", "type": "float"}, {"name": "z", "type": "float"}]},
  {"name": "m_DefaultMaterial", "type": "PPtr<PhysicMaterial>"},
  {"name": "m_BounceTreshold", "type": "float"},
  {"name": "m_SleepVelocity", "type": "float"},
  {"name": "m_SleepAngularVelocity", "type": "float"},
  {"name": "m_MaxAngularVelocity", "type": "float"},
  {"name": "m_MinPenetrationForPenalty", "type": "float"},
  {"name": "m_SolverIterationCount", "type": "int"},
  {"name": "m_RaycastsHitTriggers", "type": "bool", "align": true},
  {"name": "m_LayerCollisionMatrix", "type": "vector", "element": {"type": "unsigned int"}}]}])";

// Everything a manager object changes in the process-wide kit, put back afterwards.
class PhysicsManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(GetPhysicsKit(), nullptr);
        // Values are recorded, not pointers to the objects that hold them, because a test may
        // replace the active scene.
        for (int i = 0; i < kKitParameterCount; ++i)
            m_Parameters.push_back(GetPhysicsKit()->GetParameter(i));
        KitScene& scene = *GetActiveScene();
        // The flags are stored row by row, so the pair (i, j) is found at i * 32 + j; (3, 5) is
        // entry 101. Tear-down reads them with the same formula, so the two loops have to change
        // together.
        for (uint16_t i = 0; i < 32; ++i)
        {
            for (uint16_t j = 0; j < 32; ++j)
                m_GroupFlags.push_back(scene.GetGroupCollisionFlag(i, j));
        }
        m_Gravity = scene.GetGravity();
        scene.GetMaterialFromIndex(0)->SaveToDesc(m_DefaultMaterial);
    }

    void TearDown() override
    {
        for (int i = 0; i < kKitParameterCount; ++i)
            GetPhysicsKit()->SetParameter(i, m_Parameters[i]);
        // The scene is fetched again because it may no longer be the one SetUp saw: the test that
        // recreates an empty scene leaves a new one here.
        KitScene& scene = *GetActiveScene();
        for (uint16_t i = 0; i < 32; ++i)
        {
            for (uint16_t j = 0; j < 32; ++j)
                scene.SetGroupCollisionFlag(i, j, m_GroupFlags[i * 32 + j]);
        }
        scene.SetGravity(m_Gravity);
        scene.GetMaterialFromIndex(0)->LoadFromDesc(m_DefaultMaterial);
        // The kit gets its values back first, and the objects made by the test are destroyed after
        // that.
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }

    // The object is created without AwakeFromLoad and without being put in the manager slot; a
    // test that needs either does it itself.
    template <class T>
    T* Make()
    {
        auto* object = static_cast<T*>(CreateObjectOfClass(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(object);
        return object;
    }

    // A manager read from a settings file the writer made with these field values.
    // A value of 12345 (gravityY, the sleep velocity or the skin width) is replaced in the
    // written file by a NaN, which the writer's text cannot hold.
    PhysicsManager* ReadSettings(float bounceThreshold, int solverIterations, const Json& layerRows,
                                 float gravityY = -4.0f, float sleepVelocity = 0.5f, float skinWidth = 0.02f)
    {
        Json description = Json::object();
        description["types"] = Json::parse(kPhysicsManagerTypesJson);
        description["objects"] = Json::array();
        description["objects"].push_back(
            {{"localID", 1},
             {"class", "PhysicsManager"},
             {"fields",
              {{"m_Gravity", {{"x", 0.0f}, {"y", gravityY}, {"z", 0.0f}}},
               {"m_DefaultMaterial", {{"m_FileID", 0}, {"m_PathID", 0}}},
               {"m_BounceTreshold", bounceThreshold},
               {"m_SleepVelocity", sleepVelocity},
               {"m_SleepAngularVelocity", 0.25f},
               {"m_MaxAngularVelocity", 9.0f},
               {"m_MinPenetrationForPenalty", skinWidth},
               {"m_SolverIterationCount", solverIterations},
               {"m_RaycastsHitTriggers", false},
               {"m_LayerCollisionMatrix", layerRows}}}});
        std::string error;
        const std::string path = m_Folder / "ProjectSettings.asset";
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a pointer. After a failure it goes on, and the caller checks for null.
        EXPECT_TRUE(SerializedTools::WriteSerializedFile(description, path, error)) << error;
        // One pass per marked value: each replaces the first mark still in the file, so the next
        // pass finds the following one. With sleep velocity and skin width both marked, two passes
        // run.
        for (int i = (gravityY == kNaNMark) + (sleepVelocity == kNaNMark) + (skinWidth == kNaNMark); i > 0; --i)
            ReplaceFloatInFile(path, kNaNMark, std::numeric_limits<float>::quiet_NaN());
        SerializedFile file;
        EXPECT_TRUE(file.InitializeRead(path, nullptr, 7168, 2, 0, 0));
        Object* object = nullptr;
        bool typeTreeChanged = false;
        file.ReadObject(1, 0, kCreateObjectDefault, true, nullptr, &typeTreeChanged, object);
        if (object != nullptr)
            m_Objects.push_back(object);
        // The manager comes back read but not awake, and null if nothing was read. Settings that
        // are applied by AwakeFromLoad are not in the scene until the test calls it.
        return static_cast<PhysicsManager*>(object);
    }

    // A float holds 12345 exactly, so its four bytes can be searched for. No other setting may use
    // this value, or it could be replaced in place of the marked one.
    static constexpr float kNaNMark = 12345.0f;
    // Overwrites the first place where the bytes of the old value occur. Old and new value are
    // both four bytes long, so the offsets and sizes recorded in the file stay right.
    static void ReplaceFloatInFile(const std::string& path, float from, float to)
    {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file is closed before it is opened again for writing.
        in.close();
        const std::string pattern(reinterpret_cast<const char*>(&from), sizeof(from));
        const size_t at = bytes.find(pattern);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, sizeof(to), reinterpret_cast<const char*>(&to), sizeof(to));
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    TemporaryFolder m_Folder;
    std::vector<float> m_Parameters;
    std::vector<bool> m_GroupFlags;
    Vector3f m_Gravity;
    KitMaterialDesc m_DefaultMaterial;
    std::vector<Object*> m_Objects;
};
}

TEST_F(PhysicsManagerTest, StartUpMakesTheKitScenesAndModule)
{
    EXPECT_NE(GetActiveScene(), nullptr);
    EXPECT_NE(GetParkingScene(), nullptr);
    EXPECT_NE(GetActiveScene(), GetParkingScene());
    EXPECT_NE(GetIPhysics(), nullptr);
    EXPECT_EQ(GetPhysicsKit()->GetParameter(98), 0.0f);

    KitScene& scene = *GetActiveScene();
    // The flags depend on the pair of groups: none within group 0, 6 between 0 and 1, and 14
    // between 1 and 2, which is 6 with the bit of value 8 added.
    EXPECT_EQ(scene.GetActorGroupPairFlags(0, 0), 0u);
    EXPECT_EQ(scene.GetActorGroupPairFlags(0, 1), 6u);
    EXPECT_EQ(scene.GetActorGroupPairFlags(1, 2), 14u);
    ASSERT_NE(scene.GetMaterialFromIndex(2), nullptr);
    // Compared for equality and not with a mask, so any further flag on material 2 fails the test
    // as well.
    EXPECT_EQ(scene.GetMaterialFromIndex(2)->GetFlags(), static_cast<uint32_t>(kKitMaterialDisableFriction));
    EXPECT_EQ(scene.GetMaterialFromIndex(1)->GetDesc().dirOfAnisotropy, Vector3f(1.0f, 0.0f, 0.0f));
}

TEST_F(PhysicsManagerTest, InitialisingAgainKeepsTheRunningKitAndScenes)
{
    PhysicsKit* kit = GetPhysicsKit();
    KitScene* active = GetActiveScene();
    KitScene* parking = GetParkingScene();
    // The kit and scenes already exist at this point. The addresses are compared because pointers
    // to them are kept elsewhere, as a material's kit object keeps its scene, and a silent
    // replacement would leave those behind.
    PhysicsManager::InitializePhysics();
    EXPECT_EQ(GetPhysicsKit(), kit);
    EXPECT_EQ(GetActiveScene(), active);
    EXPECT_EQ(GetParkingScene(), parking);
}

TEST_F(PhysicsManagerTest, SettingsFileGoesIntoTheKitAndReadsBack)
{
    // Of the layer matrix only one row is given, and 500 solver iterations are more than the
    // manager accepts.
    PhysicsManager* manager = ReadSettings(3.0f, 500, Json::array({0xFFFFFFFFu}));
    ASSERT_NE(manager, nullptr);
    PhysicsKit& kit = *GetPhysicsKit();
    // The kit holds the bounce threshold with its sign turned, 3 as -3, and the sleep velocities
    // squared: 0.5 becomes 0.25 and 0.25 becomes 0.0625. Code that reads these parameters directly
    // has to undo that.
    EXPECT_EQ(kit.GetParameter(kKitParameterBounceThreshold), -3.0f);
    EXPECT_FLOAT_EQ(kit.GetParameter(kKitParameterDefaultSleepLinearVelocitySquared), 0.25f);
    EXPECT_FLOAT_EQ(kit.GetParameter(kKitParameterDefaultSleepAngularVelocitySquared), 0.0625f);
    EXPECT_EQ(kit.GetParameter(kKitParameterMaxAngularVelocity), 9.0f);
    EXPECT_EQ(kit.GetParameter(kKitParameterSkinWidth), 0.02f);
    // The iteration count is limited to the range from 1 to 100: 500 becomes 100 here, and 0
    // becomes 1 at the end of the test.
    EXPECT_EQ(manager->GetSolverIterationCount(), 100);
    EXPECT_FALSE(manager->GetRaycastsHitTriggers());

    // Written back, the kit-held values come out as they went in.
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    manager->VirtualTransferWrite(writer);
    // The writer has to be finished before the array is read, since it writes through a cache.
    writer.GetCachedWriter().Finish();
    const Bytes bytes = ToBytes(array);
    // Five neighbouring floats in the order of the fields, from bounce threshold to skin width.
    // Finding them shows that the sign and the squares were undone on the way out; a sleep
    // velocity written as the kit holds it would be 0.25 and not 0.5.
    const float expected[5] = {3.0f, 0.5f, 0.25f, 9.0f, 0.02f};
    bool found = false;
    // The search moves four bytes at a time, the size of a float, and the condition stops it
    // before the comparison could run past the end of the data.
    for (size_t at = 0; at + sizeof(expected) <= bytes.size() && !found; at += 4)
        found = std::memcmp(bytes.data() + at, expected, sizeof(expected)) == 0;
    EXPECT_TRUE(found);

    EXPECT_EQ(ReadSettings(3.0f, 0, Json::array())->GetSolverIterationCount(), 1);
}

TEST_F(PhysicsManagerTest, AKitHeldSettingThatIsNotFiniteKeepsTheKitsValueWithAnError)
{
    PhysicsKit& kit = *GetPhysicsKit();
    // Known values go into the kit first, so that the checks below can tell a kept value from one
    // the settings brought in.
    kit.SetParameter(kKitParameterSkinWidth, 0.01f);
    kit.SetParameter(kKitParameterDefaultSleepLinearVelocitySquared, 0.0225f);
    ConsoleCapture console;
    // Sleep velocity and skin width become NaN in the file and gravity stays finite. The manager
    // is still read: a bad setting costs only itself, not the whole object.
    ASSERT_NE(ReadSettings(3.0f, 6, Json::array(), -4.0f, kNaNMark, kNaNMark), nullptr);
    EXPECT_NE(console.Text().find("The physics setting m_SleepVelocity is not finite"), std::string::npos);
    EXPECT_NE(console.Text().find("The physics setting m_MinPenetrationForPenalty is not finite"), std::string::npos);
    EXPECT_EQ(kit.GetParameter(kKitParameterSkinWidth), 0.01f);
    EXPECT_EQ(kit.GetParameter(kKitParameterDefaultSleepLinearVelocitySquared), 0.0225f);
    // The finite ones beside them are taken.
    EXPECT_EQ(kit.GetParameter(kKitParameterBounceThreshold), -3.0f);
}

TEST_F(PhysicsManagerTest, ShortLayerMatrixLetsMissingRowsCollideWithEveryLayer)
{
    // Row 3 lacks bit 5, row 5 has bit 3: the lower row decides.
    Json rows = Json::array();
    // Row 3 becomes 0xFFFFFFDF, which is everything but bit 5. Only six rows are written, so
    // layers 6 to 31 have none.
    for (int i = 0; i < 6; ++i)
        rows.push_back(i == 3 ? (0xFFFFFFFFu & ~(1u << 5)) : 0xFFFFFFFFu);
    PhysicsManager* manager = ReadSettings(2.0f, 6, rows);
    ASSERT_NE(manager, nullptr);
    // The matrix and the gravity go into the scene in this call, so the checks on the scene have
    // to follow it.
    manager->AwakeFromLoad(kAwakeLoadedFromDisk);

    KitScene& scene = *GetActiveScene();
    EXPECT_FALSE(scene.GetGroupCollisionFlag(3, 5));
    // Row 5 does allow layer 3, but for a pair the row with the lower number is the one used, and
    // the result holds in both directions.
    EXPECT_FALSE(scene.GetGroupCollisionFlag(5, 3));
    EXPECT_TRUE(scene.GetGroupCollisionFlag(3, 4));
    // Neither layer 10 nor layer 31 has a row in the file. A missing row counts as all bits set,
    // as the mask read back for layer 20 shows too.
    EXPECT_TRUE(scene.GetGroupCollisionFlag(10, 31));
    EXPECT_EQ(manager->GetLayerCollisionMask(20), 0xFFFFFFFFu);
    EXPECT_EQ(scene.GetGravity(), Vector3f(0.0f, -4.0f, 0.0f));
}

TEST_F(PhysicsManagerTest, GravityChangeWakesBodiesOnlyWhenTheValueChanges)
{
    PhysicsManager* manager = Make<PhysicsManager>();
    KitBodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
    KitActorDesc desc;
    // The actor description only points at the body description, so that one has to live until
    // CreateActor has run.
    desc.body = &body;
    KitActor* actor = GetActiveScene()->CreateActor(desc);
    ASSERT_NE(actor, nullptr);
    actor->PutToSleep();

    // Setting the value that is already there must leave a sleeping actor asleep; only a different
    // gravity wakes it.
    manager->SetGravity(manager->GetGravity());
    EXPECT_TRUE(actor->IsSleeping());
    manager->SetGravity(Vector3f(0.0f, -1.0f, 0.0f));
    EXPECT_FALSE(actor->IsSleeping());
    EXPECT_EQ(GetActiveScene()->GetGravity(), Vector3f(0.0f, -1.0f, 0.0f));
    // The actor was made in the kit directly and no object owns it, so the test releases it.
    GetActiveScene()->ReleaseActor(*actor);
}

TEST_F(PhysicsManagerTest, AGravityThatIsNotFiniteIsRefusedWithAnError)
{
    // Set from a script, the gravity keeps its value; read from a file, the default.
    PhysicsManager* manager = Make<PhysicsManager>();
    // A value other than the default goes in first, so that keeping the old gravity cannot be
    // mistaken for falling back to the default.
    manager->SetGravity(Vector3f(0.0f, -2.0f, 0.0f));
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        ConsoleCapture console;
        manager->SetGravity(Vector3f(bad, 0.0f, 0.0f));
        EXPECT_NE(console.Text().find("Physics gravity must be finite"), std::string::npos);
        // Manager and scene are both checked, because refusing the value in one of them alone
        // would leave the two apart.
        EXPECT_EQ(manager->GetGravity(), Vector3f(0.0f, -2.0f, 0.0f));
        EXPECT_EQ(GetActiveScene()->GetGravity(), Vector3f(0.0f, -2.0f, 0.0f));
    }

    PhysicsManager* loaded = ReadSettings(2.0f, 6, Json::array(), kNaNMark);
    ASSERT_NE(loaded, nullptr);
    ConsoleCapture console;
    // The NaN passes through the reading and is caught here, which is why the capture starts only
    // after ReadSettings. With no earlier value to keep, the manager takes the default, and the
    // scene gets the same.
    loaded->AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_NE(console.Text().find("Physics gravity in the settings is not finite"), std::string::npos);
    EXPECT_EQ(loaded->GetGravity(), Vector3f(0.0f, -9.81f, 0.0f));
    EXPECT_EQ(GetActiveScene()->GetGravity(), Vector3f(0.0f, -9.81f, 0.0f));
}

TEST_F(PhysicsManagerTest, DefaultMaterialFillsSceneMaterialZero)
{
    // Creating a manager is enough to fill material 0 with a friction of 0.6; no AwakeFromLoad is
    // needed. This differs from a new PhysicMaterial, whose friction starts at 0.4.
    PhysicsManager* manager = Make<PhysicsManager>();
    EXPECT_EQ(GetActiveScene()->GetMaterialFromIndex(0)->GetDesc().dynamicFriction, 0.6f);
    EXPECT_EQ(GetActiveScene()->GetMaterialFromIndex(0)->GetDesc().staticFriction, 0.6f);
    EXPECT_EQ(manager->GetCachedDefaultMaterial(), nullptr);
}

TEST_F(PhysicsManagerTest, ADefaultMaterialFromTheSettingsFillsMaterialZeroAndItsChangesFollow)
{
    // The material stores its bounciness under the old, misspelt name.
    Json description = Json::object();
    description["types"] = Json::parse(kPhysicsManagerTypesJson);
    description["types"].push_back(Json::parse(R"({"class": "PhysicMaterial", "classID": 134, "fields": [
      {"name": "m_Name", "type": "string"}, {"name": "dynamicFriction", "type": "float"},
      {"name": "staticFriction", "type": "float"}, {"name": "bouncyness", "type": "float"},
      {"name": "frictionCombine", "type": "int"}, {"name": "bounceCombine", "type": "int"},
      {"name": "frictionDirection2", "type": "Vector3f", "fields": [
        {"name": "x", "type": "float"}, {"name": "y", "type": "float"}, {"name": "z", "type": "float"}]},
      {"name": "dynamicFriction2", "type": "float"}, {"name": "staticFriction2", "type": "float"}]})"));
    description["objects"] = Json::array();
    description["objects"].push_back(
        {{"localID", 1},
         {"class", "PhysicsManager"},
         {"fields",
          {{"m_Gravity", {{"x", 0.0f}, {"y", -9.81f}, {"z", 0.0f}}},
           {"m_DefaultMaterial", {{"m_FileID", 0}, {"m_PathID", 2}}},
           {"m_BounceTreshold", 2.0f},
           {"m_SleepVelocity", 0.15f},
           {"m_SleepAngularVelocity", 0.14f},
           {"m_MaxAngularVelocity", 7.0f},
           {"m_MinPenetrationForPenalty", 0.01f},
           {"m_SolverIterationCount", 6},
           {"m_RaycastsHitTriggers", true},
           {"m_LayerCollisionMatrix", Json::array()}}}});
    // The local ID 2 is what m_PathID above refers to. With m_FileID 0 the reference stays within
    // this file, so the manager finds the material beside it.
    description["objects"].push_back({{"localID", 2},
                                      {"class", "PhysicMaterial"},
                                      {"fields",
                                       {{"m_Name", "Ice"},
                                        {"dynamicFriction", 0.05f},
                                        {"staticFriction", 0.1f},
                                        {"bouncyness", 0.7f},
                                        {"frictionCombine", 0},
                                        {"bounceCombine", 0},
                                        {"frictionDirection2", {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}}},
                                        {"dynamicFriction2", 0.0f},
                                        {"staticFriction2", 0.0f}}}});
    WrittenDataFile file(description, "ProjectSettings");
    auto* manager = file.Load<PhysicsManager>(1);
    ASSERT_NE(manager, nullptr);
    // The test's manager takes the slot of the registered one, and the previous one is put back at
    // the end. The tear-down of the fixture does not restore this slot.
    Object* previous = GetManagerPointerFromContext(kPhysicsManagerSlot);
    SetManagerInContext(kPhysicsManagerSlot, manager);
    manager->AwakeFromLoad(kAwakeLoadedFromDisk);

    PhysicMaterial* ice = manager->GetCachedDefaultMaterial();
    ASSERT_NE(ice, nullptr);
    // The value stored as bouncyness has to arrive as the bounciness, although the names differ.
    EXPECT_EQ(ice->GetBounciness(), 0.7f);
    ice->AwakeFromLoad(kAwakeDefault);
    const KitMaterialDesc& sceneDefault = GetActiveScene()->GetMaterialFromIndex(0)->GetDesc();
    EXPECT_EQ(sceneDefault.dynamicFriction, 0.05f);
    EXPECT_EQ(sceneDefault.restitution, 0.7f);
    // Changed and applied again, the default material changes every shape without a material.
    ice->SetDynamicFriction(0.2f);
    // The setter changes only the material object. Applying it again is what carries the new
    // friction on to material 0, without another call on the manager.
    ice->AwakeFromLoad(kAwakeDefault);
    EXPECT_EQ(GetActiveScene()->GetMaterialFromIndex(0)->GetDesc().dynamicFriction, 0.2f);
    SetManagerInContext(kPhysicsManagerSlot, previous);
}

TEST_F(PhysicsManagerTest, DepthListsWarnFromDepth63)
{
    PhysicsManager* manager = Make<PhysicsManager>();
    ListNode<::Rigidbody> shallow;
    ListNode<::Rigidbody> deep;
    ConsoleCapture console;
    // Depth 2 is silent, while depth 63 gives the warning. The warning does not refuse the node:
    // it is still found in list 63 afterwards.
    manager->AddToDepthList(2, shallow);
    EXPECT_EQ(console.Text(), "");
    manager->AddToDepthList(63, deep);
    EXPECT_NE(console.Text().find("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look "
                                  "strange"),
              std::string::npos);
    EXPECT_EQ(manager->GetDepthList(2).First(), &shallow);
    EXPECT_EQ(manager->GetDepthList(63).First(), &deep);
    // A node belongs to one list at a time, so adding it at depth 5 takes it out of list 2 without
    // a separate removal.
    manager->AddToDepthList(5, shallow);
    EXPECT_TRUE(manager->GetDepthList(2).IsEmpty());
}

TEST_F(PhysicsManagerTest, EmptySceneIsRecreatedAndMaterialsKeepTheirValues)
{
    PhysicMaterial* material = Make<PhysicMaterial>();
    material->SetDynamicFriction(0.25f);
    material->SetStaticFriction(0.25f);
    material->SetBounciness(0.5f);
    material->AwakeFromLoad(kAwakeDefault);
    ASSERT_NE(material->GetKitMaterial(), nullptr);

    // A scene holding an actor stays.
    KitScene* before = GetActiveScene();
    KitActorDesc staticDesc;
    // An empty description gives an actor without a body, and even that is enough for the scene to
    // count as in use.
    KitActor* actor = before->CreateActor(staticDesc);
    PhysicsManager::RecreateSceneIfEmpty();
    EXPECT_EQ(&material->GetKitMaterial()->GetScene(), before);
    before->ReleaseActor(*actor);

    // The scene is empty now and is replaced, so the pointer kept in before is not used from here
    // on.
    PhysicsManager::RecreateSceneIfEmpty();
    ASSERT_NE(material->GetKitMaterial(), nullptr);
    // The material's kit object is fetched again because it belongs to the new scene. Its three
    // values must have been carried over, since nothing here applies the material a second time.
    EXPECT_EQ(&material->GetKitMaterial()->GetScene(), GetActiveScene());
    const KitMaterialDesc& desc = material->GetKitMaterial()->GetDesc();
    EXPECT_EQ(desc.dynamicFriction, 0.25f);
    EXPECT_EQ(desc.staticFriction, 0.25f);
    EXPECT_EQ(desc.restitution, 0.5f);
    // The group flags are part of the scene and must be set up again in the new one, or it would
    // come with the kit's own.
    EXPECT_EQ(GetActiveScene()->GetActorGroupPairFlags(2, 2), 14u);
}

TEST_F(PhysicsManagerTest, AManagerObjectGoingAwayLeavesTheRegisteredManagersReports)
{
    PhysicsManager* registered = Make<PhysicsManager>();
    Object* previous = GetManagerPointerFromContext(kPhysicsManagerSlot);
    SetManagerInContext(kPhysicsManagerSlot, registered);
    // This is the contact report of the registered manager, installed when that manager was
    // created.
    KitContactReport* installed = GetActiveScene()->GetUserContactReport();
    ASSERT_NE(installed, nullptr);

    // Creating a second manager installs its own report in the scene, as happens while another
    // settings object is being loaded. Destroying it must bring back the registered manager's
    // report, because the scene would otherwise point into an object that is gone.
    Object* loading = CreateObjectOfClass(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    EXPECT_NE(GetActiveScene()->GetUserContactReport(), installed);
    DestroySingleObject(loading);
    EXPECT_EQ(GetActiveScene()->GetUserContactReport(), installed);

    SetManagerInContext(kPhysicsManagerSlot, previous);
}

TEST_F(PhysicsManagerTest, ErrorStreamDropsKitWarningsAndLogsTheRest)
{
    ErrorStream stream;
    ConsoleCapture console;
    // The error code decides, not the text: a kit warning leaves the console empty, and an invalid
    // parameter goes through with its message.
    stream.ReportError(kKitDebugWarning, "just a warning", "kit.cpp", 1);
    EXPECT_EQ(console.Text(), "");
    stream.ReportError(kKitErrorInvalidParameter, "Shape description is invalid", "kit.cpp", 2);
    EXPECT_NE(console.Text().find("Shape description is invalid"), std::string::npos);
    EXPECT_EQ(console.LastLevel() , 0);
}
