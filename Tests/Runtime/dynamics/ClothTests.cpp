// Cloth through the player loop at fixed steps of 0.02 s: an interactive cloth hanging from a
// static box, tearing between two kinematic bodies, the setters' limits and messages, the
// shared random acceleration, pausing, the cloth renderer's uploads, the cloth scene pool and
// skinned cloths held around their skinned vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/modules/GlobalCallbacks.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/ClothRenderer.h"
#include "Runtime/dynamics/InteractiveCloth.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/SkinnedCloth.h"
#include "Runtime/dynamics/kit/KitCloth.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Runtime/camera/renderers/SkinnedMeshTestSupport.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace PhysicsSceneTests;
using Darev::InteractiveCloth;
using Darev::SkinnedCloth;

namespace ClothTests
{
// A square of side 2 at height y with n x n vertices (x and z from -1 to 1), normals up and uv
// over the square.
void FillGrid(Mesh& mesh, int n, float y, bool normals = true)
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> ups;
    std::vector<float> uv;
    for (int row = 0; row < n; ++row)
    {
        for (int column = 0; column < n; ++column)
        {
            const float u = static_cast<float>(column) / static_cast<float>(n - 1);
            const float v = static_cast<float>(row) / static_cast<float>(n - 1);
            positions.emplace_back(-1.0f + 2.0f * u, y, -1.0f + 2.0f * v);
            ups.emplace_back(0.0f, 1.0f, 0.0f);
            uv.push_back(u);
            uv.push_back(v);
        }
    }
    std::vector<uint16_t> triangles;
    for (int row = 0; row + 1 < n; ++row)
    {
        for (int column = 0; column + 1 < n; ++column)
        {
            const auto a = static_cast<uint16_t>(row * n + column);
            const auto b = static_cast<uint16_t>(a + 1);
            const auto c = static_cast<uint16_t>(a + n);
            const auto d = static_cast<uint16_t>(c + 1);
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    mesh.SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
    if (normals)
        mesh.SetNormals(ups.data(), static_cast<uint32_t>(ups.size()));
    mesh.SetUv(0, uv.data(), static_cast<uint32_t>(positions.size()));
    ASSERT_TRUE(mesh.SetIndices(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kPrimitiveTriangles,
                                kIndices16Bit));
}

class ClothTest : public PhysicsSceneTest
{
protected:
    void TearDown() override
    {
        PhysicsSceneTest::TearDown();
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
    }

    Mesh& MakeGrid(int n = 11, float y = 1.0f, bool normals = true)
    {
        Mesh* mesh = MeshTestSupport::NewMesh();
        m_Meshes.push_back(mesh);
        FillGrid(*mesh, n, y, normals);
        return *mesh;
    }

    // An interactive cloth from the mesh at the origin, set up before it is created.
    template <class Setup>
    InteractiveCloth& MakeCloth(Mesh& mesh, Setup setup)
    {
        GameObject& gameObject = MakeObject("cloth", Vector3f::Zero());
        InteractiveCloth& cloth = Add<InteractiveCloth>(gameObject);
        cloth.SetMesh(PPtr<Mesh>(mesh.GetInstanceID()));
        setup(cloth);
        cloth.AwakeFromLoad(kAwakeDefault);
        return cloth;
    }
    InteractiveCloth& MakeCloth(Mesh& mesh)
    {
        return MakeCloth(mesh, [](InteractiveCloth&) {});
    }

    // The 11 x 11 grid with its row at z -1 inside a static box and damping 0.2.
    InteractiveCloth& MakeHangingCloth()
    {
        BoxCollider& box = MakeBox("holder", Vector3f(0.0f, 1.0f, -1.0f), Vector3f(3.0f, 0.5f, 0.2f));
        return MakeCloth(MakeGrid(), [&box](InteractiveCloth& cloth) {
            cloth.SetDamping(0.2f);
            cloth.GetAttachedColliders().push_back(ClothAttachment{PPtr<Collider>(box.GetInstanceID()), false, false});
        });
    }

    std::vector<Mesh*> m_Meshes;
};

TEST_F(ClothTest, AHangingClothFallsFromTheRowItsBoxHolds)
{
    InteractiveCloth& cloth = MakeHangingCloth();
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_EQ(cloth.GetVertexCount(), 121u);
    RunFrames(150, 0.02);
    const DynamicArray<Vector3f>& positions = cloth.GetPositions();
    for (int column = 0; column < 11; ++column)
    {
        const Vector3f held = positions[static_cast<size_t>(column)];
        EXPECT_NEAR(held.y, 1.0f, 1e-5f) << column;
        EXPECT_NEAR(held.z, -1.0f, 1e-5f) << column;
        EXPECT_LT(positions[static_cast<size_t>(110 + column)].y, 0.0f) << column;
    }
}

TEST_F(ClothTest, TheTearFactorSetsTheCapacityAndTheKitsFactor)
{
    Mesh& grid = MakeGrid();
    InteractiveCloth& solid = MakeCloth(grid);
    EXPECT_EQ(solid.GetPositions().size(), 121u);
    EXPECT_EQ(solid.GetKitCloth()->GetFlags() & kKitClothTearable, 0u);
    RunFrames(25, 0.02);
    EXPECT_EQ(solid.GetWrittenVertexCount(), 121u);

    InteractiveCloth& tearable = MakeCloth(grid, [](InteractiveCloth& cloth) { cloth.SetTearFactor(0.5f); });
    EXPECT_EQ(tearable.GetPositions().size(), 242u);
    EXPECT_EQ(tearable.GetParentIndices().size(), 242u);
    EXPECT_FLOAT_EQ(tearable.GetKitCloth()->GetTearFactor(), 1.5f);

    // Crossing 0 makes the kit cloth again; staying above it only passes the factor on.
    KitCloth* before = solid.GetKitCloth();
    solid.SetTearFactor(1.0f);
    EXPECT_NE(solid.GetKitCloth(), nullptr);
    EXPECT_NE(solid.GetKitCloth()->GetFlags() & kKitClothTearable, 0u);
    EXPECT_EQ(solid.GetPositions().size(), 242u);
    before = solid.GetKitCloth();
    solid.SetTearFactor(2.0f);
    EXPECT_EQ(solid.GetKitCloth(), before);
    EXPECT_FLOAT_EQ(solid.GetKitCloth()->GetTearFactor(), 3.0f);
}

TEST_F(ClothTest, AClothPulledApartByTwoKinematicBodiesTearsAndItsNewVerticesTakeTheirParentsUV)
{
    GameObject& left = MakeObject("left", Vector3f(-1.0f, 1.0f, 0.0f));
    GameObject& right = MakeObject("right", Vector3f(1.0f, 1.0f, 0.0f));
    Rigidbody* bodies[2] = {&Add<Rigidbody>(left), &Add<Rigidbody>(right)};
    for (Rigidbody* body : bodies)
        body->SetIsKinematic(true);
    BoxCollider& leftBox = Add<BoxCollider>(left);
    BoxCollider& rightBox = Add<BoxCollider>(right);
    for (BoxCollider* box : {&leftBox, &rightBox})
        box->SetSize(Vector3f(0.2f, 0.5f, 3.0f));
    InteractiveCloth& cloth = MakeCloth(MakeGrid(), [&](InteractiveCloth& c) {
        c.SetTearFactor(0.5f);
        c.SetPressure(0.0f);
        for (BoxCollider* box : {&leftBox, &rightBox})
            c.GetAttachedColliders().push_back(ClothAttachment{PPtr<Collider>(box->GetInstanceID()), false, false});
    });
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    for (int frame = 1; frame <= 40 && cloth.GetWrittenVertexCount() <= 121u; ++frame)
    {
        bodies[0]->MovePosition(Vector3f(-1.0f - 0.05f * static_cast<float>(frame), 1.0f, 0.0f));
        bodies[1]->MovePosition(Vector3f(1.0f + 0.05f * static_cast<float>(frame), 1.0f, 0.0f));
        RunFrames(1, 0.02);
    }
    ASSERT_GT(cloth.GetWrittenVertexCount(), 121u);
    cloth.UpdateClothData();
    EXPECT_TRUE(cloth.IsTorn());
    EXPECT_EQ(cloth.GetVertexCount(), cloth.GetWrittenVertexCount());
    EXPECT_LE(cloth.GetVertexCount(), 242u);
    for (uint32_t i = 121; i < cloth.GetVertexCount(); ++i)
    {
        const uint16_t parent = cloth.GetParentIndices()[i];
        EXPECT_LT(parent, i);
        EXPECT_EQ(cloth.GetUV()[i], cloth.GetUV()[parent]) << i;
    }
    // Torn: pressure is kept but never reaches the kit again.
    cloth.SetPressure(2.0f);
    EXPECT_FLOAT_EQ(cloth.GetPressure(), 2.0f);
    EXPECT_EQ(cloth.GetKitCloth()->GetFlags() & kKitClothPressure, 0u);
}

TEST_F(ClothTest, SettersClampWithTheirMessagesAndOnlyChangesWakeTheCloth)
{
    InteractiveCloth& cloth = MakeCloth(MakeGrid());
    RunFrames(1, 0.02);
    struct Case
    {
        float value;
        const char* message;
        float stored;
    } cases[] = {{0.0f, "value must be greater than 0", 0.0f},
                 {1.5f, "value must be smaller than or equal to 1", 1.0f},
                 {0.5f, nullptr, 0.5f}};
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        cloth.SetStretchingStiffness(c.value);
        EXPECT_FLOAT_EQ(cloth.GetStretchingStiffness(), c.stored);
        if (c.message != nullptr)
            EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
        else
            EXPECT_EQ(console.Text(), "");
    }
    {
        ConsoleCapture console;
        cloth.SetBendingStiffness(0.5f);
        EXPECT_NE(cloth.GetKitCloth()->GetFlags() & kKitClothBending, 0u);
        cloth.SetBendingStiffness(0.0f);
        EXPECT_EQ(console.Text(), "");
        EXPECT_EQ(cloth.GetKitCloth()->GetFlags() & kKitClothBending, 0u);
        EXPECT_FLOAT_EQ(cloth.GetKitCloth()->GetBendingStiffness(), 0.5f);
    }
    RunFrames(1, 0.02);
    EXPECT_FALSE(cloth.GetNeedsWakeUp());
    cloth.SetThickness(cloth.GetThickness());
    cloth.SetFriction(cloth.GetFriction());
    EXPECT_FALSE(cloth.GetNeedsWakeUp());
    cloth.SetThickness(0.3f);
    EXPECT_TRUE(cloth.GetNeedsWakeUp());
    // Self-collision runs on the library's clusters; the cloth keeps stepping with them.
    cloth.SetSelfCollision(true);
    EXPECT_NE(cloth.GetKitCloth()->GetFlags() & kKitClothSelfCollision, 0u);
    RunFrames(5, 0.02);
    for (const Vector3f& p : cloth.GetPositions())
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    cloth.SetSelfCollision(false);
    EXPECT_EQ(cloth.GetKitCloth()->GetFlags() & kKitClothSelfCollision, 0u);

    ConsoleCapture console;
    InteractiveCloth& flat = MakeCloth(MakeGrid(5, 1.0f, false));
    EXPECT_NE(console.Text().find("Cloth simulation requires normals!"), std::string::npos);
    EXPECT_NE(flat.GetKitCloth(), nullptr);
}

// NaN is below every range: stored, it would have the kit refuse the cloth when it is built again.
// An acceleration or a thickness that is not finite is refused by the kit, so the cloth keeps
// finite vertices and keeps falling.
TEST_F(ClothTest, ANaNSettingTakesTheSubstituteAndTheKitRefusesAnAccelerationOrThicknessNotFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    InteractiveCloth& cloth = MakeCloth(MakeGrid());
    const struct
    {
        const char* what;
        void (Darev::Cloth::*set)(float);
        float (Darev::Cloth::*get)() const;
        const char* message;
    } cases[] = {
        {"bending", &Darev::Cloth::SetBendingStiffness, &Darev::Cloth::GetBendingStiffness,
         "value must be greater than or equal to 0"},
        {"damping", &Darev::Cloth::SetDamping, &Darev::Cloth::GetDamping, "value must be greater than or equal to 0"},
        {"stretching", &Darev::Cloth::SetStretchingStiffness, &Darev::Cloth::GetStretchingStiffness,
         "value must be greater than 0"},
        {"thickness", &Darev::Cloth::SetThickness, &Darev::Cloth::GetThickness, "value must be greater than 0"},
    };
    for (const auto& c : cases)
    {
        ConsoleCapture console;
        (cloth.*c.set)(nan);
        EXPECT_EQ((cloth.*c.get)(), 0.0f) << c.what;
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << c.what << ": " << console.Text();
    }
    cloth.SetStretchingStiffness(1.0f);
    cloth.SetThickness(0.2f);
    cloth.GetGameObject()->SetActive(false);
    cloth.GetGameObject()->SetActive(true);
    EXPECT_NE(cloth.GetKitCloth(), nullptr) << "built again from the stored settings";

    {
        ConsoleCapture console;
        cloth.SetExternalAcceleration(Vector3f(nan, 0.0f, 0.0f));
        // Above 0 as the setter asks, but no margin the library can take.
        cloth.SetThickness(std::numeric_limits<float>::infinity());
        RunFrames(5, 0.02);
        EXPECT_NE(console.Text().find("Cloth acceleration must be finite"), std::string::npos);
        EXPECT_NE(console.Text().find("Cloth thickness must be finite and not negative"), std::string::npos);
    }
    EXPECT_EQ(cloth.GetKitCloth()->GetThickness(), 0.2f);
    for (const Vector3f& p : cloth.GetPositions())
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(cloth.GetPositions()[5].y, 0.95f) << "still falling";
}

TEST_F(ClothTest, TheRandomAccelerationRestartsFromItsSeedAfterALevelLoad)
{
    EXPECT_TRUE(GetGlobalCallbacks().levelLoaded.IsRegistered(&ClothRandom::Seed));
    InteractiveCloth& cloth = MakeCloth(MakeGrid(3));
    cloth.SetRandomAcceleration(Vector3f(1.0f, 1.0f, 1.0f));
    for (int load = 0; load < 2; ++load)
    {
        ClothRandom::Seed();
        cloth.FixedUpdate();
        const Vector3f a = cloth.GetKitCloth()->GetExternalAcceleration();
        EXPECT_FLOAT_EQ(a.x, -0.9993691f);
        EXPECT_FLOAT_EQ(a.y, -0.5485253f);
        EXPECT_FLOAT_EQ(a.z, -0.3619676f);
    }
    cloth.SetRandomAcceleration(Vector3f::Zero());
    cloth.SetExternalAcceleration(Vector3f(0.0f, 2.0f, 0.0f));
    cloth.FixedUpdate();
    EXPECT_EQ(cloth.GetKitCloth()->GetExternalAcceleration(), Vector3f(0.0f, 2.0f, 0.0f));
}

TEST_F(ClothTest, ALoadedDisabledClothRunsOnceEnabledAndItsRendererUploadsOnlyNewData)
{
    InteractiveCloth& cloth = MakeCloth(MakeGrid(), [](InteractiveCloth& c) { c.SetEnabled(false); });
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_TRUE(cloth.GetKitCloth()->IsSleeping());
    EXPECT_NE(cloth.GetKitCloth()->GetFlags() & kKitClothStatic, 0u);
    cloth.SetEnabled(true);
    EXPECT_EQ(cloth.GetSuspensionCount(), 0);
    EXPECT_FALSE(cloth.GetKitCloth()->IsSleeping());
    EXPECT_EQ(cloth.GetKitCloth()->GetFlags() & (kKitClothStatic | kKitClothDisableCollision), 0u);
    RunFrames(10, 0.02);
    EXPECT_LT(cloth.GetPositions()[60].y, 0.99f);

    ClothRenderer& renderer = Add<ClothRenderer>(*cloth.GetGameObject());
    ChannelBindings channels;
    channels.sourceMask = kVertexPositionMask | kVertexNormalMask | kVertexTexCoord0Mask;
    renderer.Render(0, channels);
    EXPECT_EQ(renderer.GetUploadCount(), 1u);
    EXPECT_EQ(renderer.GetUploadedChannels(), channels.sourceMask);
    renderer.Render(0, channels);
    EXPECT_EQ(renderer.GetUploadCount(), 1u);
    // The mesh has no second uv: it is recorded as missing and not asked for again.
    channels.sourceMask |= kVertexTexCoord1Mask;
    renderer.Render(0, channels);
    renderer.Render(0, channels);
    EXPECT_EQ(renderer.GetUploadCount(), 2u);
    EXPECT_EQ(renderer.GetMissingChannels(), kVertexTexCoord1Mask);
    RunFrames(1, 0.02);
    renderer.Render(0, channels);
    EXPECT_EQ(renderer.GetUploadCount(), 3u);
    EXPECT_LT(renderer.GetClothBounds().GetMin().y, 0.99f);

    // Suspended twice by invisibility-like requests, resumed as often: never below 0.
    cloth.SetSuspended(false);
    EXPECT_EQ(cloth.GetSuspensionCount(), 0);
    cloth.SetSuspended(true);
    EXPECT_TRUE(cloth.GetKitCloth()->IsSleeping());
    cloth.SetSuspended(false);
    EXPECT_FALSE(cloth.GetKitCloth()->IsSleeping());
}

// Skinned cloths: the two-bone quads of the skinning tests on a renderer at the origin.
class SkinnedClothTest : public ClothTest
{
protected:
    SkinnedCloth& MakeSkinnedCloth(float maxDistance)
    {
        Mesh* mesh = SkinnedMeshTestSupport::NewTwoBoneQuads();
        m_Meshes.push_back(mesh);
        GameObject& gameObject = MakeObject("skinned", Vector3f::Zero());
        auto& renderer = Add<SkinnedMeshRenderer>(gameObject);
        renderer.SetMesh(mesh);
        GameObject& bone0 = MakeObject("bone0", Vector3f::Zero());
        GameObject& bone1 = MakeObject("bone1", Vector3f(1.0f, 0.0f, 0.0f));
        const InstanceID bones[2] = {TransformOf(bone0).GetInstanceID(), TransformOf(bone1).GetInstanceID()};
        renderer.SetBones(bones, 2);
        renderer.SetQuality(1);
        renderer.AwakeFromLoad(kAwakeInstantiated);
        renderer.BecameVisible();
        SkinnedCloth& cloth = Add<SkinnedCloth>(gameObject);
        cloth.GetCoefficients().assign(8, ClothConstrainCoefficients{maxDistance, 0.0f, 0.0f, 0.0f});
        cloth.ApplyCoefficients();
        return cloth;
    }

    static std::vector<Vector3f> Output(SkinnedMeshRenderer& renderer, int stride)
    {
        return SkinnedMeshTestSupport::Positions(renderer.GetCPUOutput().data(), stride, 8);
    }
};

// Cloths step before the script components of order 0 in the same manager: an interactive
// cloth in the fixed step, a skinned one in the late update, both at execution order -1.
TEST_F(SkinnedClothTest, ClothsRegisterAtExecutionOrderMinusOne)
{
    const auto registeredAtMinusOne = [](const BaseBehaviourManager& manager) -> size_t {
        const auto bucket = manager.GetBuckets().find(-1);
        if (bucket == manager.GetBuckets().end())
            return 0;
        return bucket->second.active->Count() + bucket->second.pending->Count();
    };
    const size_t fixedBefore = registeredAtMinusOne(GetFixedBehaviourManager());
    const size_t lateBefore = registeredAtMinusOne(GetLateBehaviourManager());
    MakeCloth(MakeGrid(3));
    EXPECT_EQ(registeredAtMinusOne(GetFixedBehaviourManager()), fixedBefore + 1);
    MakeSkinnedCloth(0.0f);
    EXPECT_EQ(registeredAtMinusOne(GetLateBehaviourManager()), lateBefore + 1);
    EXPECT_EQ(registeredAtMinusOne(GetFixedBehaviourManager()), fixedBefore + 1);
}

TEST_F(SkinnedClothTest, MaxDistanceHoldsEveryVertexNearItsSkinnedPlace)
{
    SkinnedCloth& held = MakeSkinnedCloth(0.0f);
    SkinnedCloth& loose = MakeSkinnedCloth(0.5f);
    ASSERT_NE(held.GetKitCloth(), nullptr);
    ASSERT_NE(loose.GetKitCloth(), nullptr);
    // A second cloth takes an empty scene of the pool rather than the first one's.
    EXPECT_NE(held.GetKitScene(), loose.GetKitScene());
    auto& heldRenderer = *held.GetGameObject()->QueryComponent<SkinnedMeshRenderer>();
    auto& looseRenderer = *loose.GetGameObject()->QueryComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(heldRenderer.GetSkinnedCloth(), &held);

    RunFrames(30, 0.02);
    const int stride = static_cast<int>(heldRenderer.GetCPUOutput().size() / 8);
    const Mesh& mesh = *heldRenderer.GetMesh();
    StrideIterator<Vector3f> rest = mesh.GetVertexData().GetChannelBegin<Vector3f>(kVertexChannelPosition);
    const std::vector<Vector3f> heldOut = Output(heldRenderer, stride);
    const std::vector<Vector3f> looseOut = Output(looseRenderer, stride);
    float farthest = 0.0f;
    for (int i = 0; i < 8; ++i)
    {
        // Both bones sit where the bind poses put them: skinned = rest.
        EXPECT_NEAR(Magnitude(heldOut[static_cast<size_t>(i)] - rest[static_cast<size_t>(i)]), 0.0f, 1e-4f) << i;
        const float distance = Magnitude(looseOut[static_cast<size_t>(i)] - rest[static_cast<size_t>(i)]);
        EXPECT_LE(distance, 0.5f + 1e-4f) << i;
        farthest = std::max(farthest, distance);
    }
    EXPECT_GT(farthest, 0.1f);
}

TEST_F(SkinnedClothTest, MaxDistancesFadeInAfterAnEnableAndShortCoefficientsArePadded)
{
    SkinnedCloth& cloth = MakeSkinnedCloth(0.4f);
    cloth.GetCoefficients().resize(3);
    cloth.ApplyCoefficients();
    // One entry per simulated vertex: the quads' eight weld into six.
    ASSERT_EQ(cloth.GetCoefficients().size(), 6u);
    const ClothConstrainCoefficients& padded = cloth.GetCoefficients()[5];
    EXPECT_FLOAT_EQ(padded.maxDistance, 0.05f);
    EXPECT_FLOAT_EQ(padded.maxDistanceBias, 0.0f);
    EXPECT_FLOAT_EQ(padded.collisionSphereRadius, 0.5f);
    EXPECT_FLOAT_EQ(padded.collisionSphereDistance, 0.0f);

    cloth.SetEnabled(false);
    cloth.SetEnabled(true);
    RunFrames(5, 0.01);
    EXPECT_NEAR(cloth.GetKitCloth()->GetConstrainCoefficients()[0].maxDistance, 0.2f, 1e-4f);
    RunFrames(5, 0.01);
    EXPECT_FLOAT_EQ(cloth.GetKitCloth()->GetConstrainCoefficients()[0].maxDistance, 0.4f);
}

TEST_F(SkinnedClothTest, ALevelUnloadKeepsTheScenesThatStillHoldCloths)
{
    SkinnedCloth& skinned = MakeSkinnedCloth(0.5f);
    InteractiveCloth& interactive = MakeCloth(MakeGrid(3));
    KitScene* active = GetActiveScene();
    PhysicsManager::RecreateSceneIfEmpty();
    // The interactive cloth makes the active scene not empty.
    EXPECT_EQ(GetActiveScene(), active);
    EXPECT_EQ(&interactive.GetKitCloth()->GetScene(), active);
    DestroyObjectImmediate(interactive.GetGameObject(), true);
    PhysicsManager::RecreateSceneIfEmpty();
    EXPECT_NE(GetActiveScene(), nullptr);
    bool kept = false;
    for (int slot = 0; slot < GetClothSceneSlotCount(); ++slot)
        kept = kept || GetClothSceneSlot(slot) == skinned.GetKitScene();
    EXPECT_TRUE(kept);
    RunFrames(2, 0.02);
    EXPECT_EQ(&skinned.GetKitCloth()->GetScene(), skinned.GetKitScene());
}

TEST_F(SkinnedClothTest, TheClothScenesFeelGravityScaledByTheFixedStepOverTheFrameTime)
{
    SkinnedCloth& cloth = MakeSkinnedCloth(0.5f);
    ASSERT_NE(cloth.GetKitScene(), nullptr);
    auto& renderer = *cloth.GetGameObject()->QueryComponent<SkinnedMeshRenderer>();
    // A fresh manager smooths from the first frame's time on; until a frame takes time (here:
    // started paused) no cloth job runs, as there is nothing to scale the step to, while the
    // renderer is still skinned.
    LoadSettings(DefaultPhysicsSettings());
    m_Time->SetTimeScale(0.0f);
    RunFrames(3, 0.01);
    m_Time->SetTimeScale(1.0f);
    ASSERT_EQ(Manager().GetSmoothedFrameTime(), 0.0f);
    EXPECT_EQ(cloth.GetKitScene()->GetGravity(), Vector3f(0.0f, -9.81f, 0.0f));
    EXPECT_FALSE(renderer.GetCPUOutput().empty());
    RunFrames(10, 0.01);
    EXPECT_FLOAT_EQ(Manager().GetSmoothedFrameTime(), 0.01f);
    const Vector3f gravity = cloth.GetKitScene()->GetGravity();
    EXPECT_NEAR(gravity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(gravity.y, -19.62f, 1e-3f);
    EXPECT_NEAR(gravity.z, 0.0f, 1e-5f);
}

TEST_F(SkinnedClothTest, ALongPauseLeavesTheClothScenesGravityFinite)
{
    SkinnedCloth& cloth = MakeSkinnedCloth(0.5f);
    LoadSettings(DefaultPhysicsSettings());
    RunFrames(2, 0.01);
    // Paused, every frame takes no time: the smoothed frame time decays towards 0 and the
    // ratio of the fixed step to it grows until it overflows (after some 8500 frames).
    m_Time->SetTimeScale(0.0f);
    RunFrames(9000, 0.01);
    m_Time->SetTimeScale(1.0f);
    ASSERT_GT(Manager().GetSmoothedFrameTime(), 0.0f);
    const Vector3f gravity = cloth.GetKitScene()->GetGravity();
    EXPECT_TRUE(std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z)) << gravity.y;
    EXPECT_LT(gravity.y, 0.0f);
}
}
