// Halos and lens flares on the recording device: the halo fade near the camera, the strip
// limit, cameras with replacement shaders; flare brightness fading, ignored layers, atlas
// images and occlusion through the ray-cast interface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/camera/Flare.h"
#include "Runtime/camera/HaloManager.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/modules/IRaycast.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/materials/Material.h"
#include "Tests/Runtime/camera/CameraTestFixture.h"
#include "Tests/Support/ShaderObjectTestSupport.h"

namespace halo_and_flare_tests
{
// A camera at the origin looking along +z as the render manager's current camera, with the
// halo and flare shaders listed (fixed function, one pass).
class HaloAndFlareTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        m_SavedFixedFunction = GetDeviceCapabilities().hasFixedFunction;
        GetDeviceCapabilities().hasFixedFunction = true;
        m_Device->GetRecordingDynamicVBO().acceptChunks = true;
        m_Device->makesCombiners = true; // the test shaders are fixed function
        m_Shaders.LoadErrorShader(shader_object_test_support::kFixedFunctionErrorShader);
        m_Shaders.Make("Shader \"Hidden/Internal-Halo\" { SubShader { Pass { Lighting Off ColorMaterial AmbientAndDiffuse } } }");
        m_Shaders.Make("Shader \"Hidden/Internal-Flare\" { SubShader { Pass { Lighting Off ColorMaterial AmbientAndDiffuse } } }");
        m_Camera = &MakeCamera("camera");
        m_SavedCamera = GetRenderManager().GetCurrentCamera();
        GetRenderManager().SetCurrentCamera(m_Camera);
    }
    void TearDown() override
    {
        GetRenderManager().SetCurrentCamera(m_SavedCamera);
        for (Darev::Material* material : {GetHaloMaterial(), GetFlareMaterial()})
            if (material != nullptr)
                DestroySingleObject(material);
        CameraTest::TearDown();
        GetDeviceCapabilities().hasFixedFunction = m_SavedFixedFunction;
    }
    std::vector<RecordingDynamicVBO::Chunk>& Chunks() { return m_Device->GetRecordingDynamicVBO().chunks; }

    bool m_SavedFixedFunction = false;
    shader_object_test_support::ShaderObjects m_Shaders;
    Camera* m_Camera = nullptr;
    Camera* m_SavedCamera = nullptr;
};

TEST(HaloColor, FadesFromBlackAtItsSizeToFullAtTwice)
{
    const ColorRGBA32 colour(200, 100, 255, 128);
    struct Case
    {
        float z;
        ColorRGBA32 expected;
    };
    const Case cases[] = {
        {-1.0f, ColorRGBA32(0, 0, 0, 0)}, // f = 1: (c x 1) >> 8
        {-2.0f, colour},
        {-3.0f, colour},
        {-1.5f, ColorRGBA32(200 * 129 / 256, 100 * 129 / 256, 255 * 129 / 256, 128 * 129 / 256)}};
    for (const Case& c : cases)
        EXPECT_EQ(FadeHaloColor(colour, c.z, 1.0f).GetPacked(), c.expected.GetPacked()) << c.z;
}

TEST_F(HaloAndFlareTest, OneStripHoldsAtMost3120Halos)
{
    HaloManager* halos = CreateObjectOfType<HaloManager>();
    for (int i = 0; i < 4000; ++i)
    {
        const int handle = halos->AddHalo();
        halos->UpdateHalo(handle, ColorRGBA32(255, 255, 255, 255), 1, Vector3f(0, 0, 10), 1.0f);
    }
    // Behind the camera, closer than its size and in an unseen layer: none of these is written.
    halos->UpdateHalo(1, ColorRGBA32(255, 255, 255, 255), 1, Vector3f(0, 0, -10), 1.0f);
    halos->UpdateHalo(2, ColorRGBA32(255, 255, 255, 255), 1, Vector3f(0, 0, 0.5f), 1.0f);
    m_Camera->SetCullingMask(~2u);
    halos->UpdateHalo(3, ColorRGBA32(255, 255, 255, 255), 2, Vector3f(0, 0, 10), 1.0f);

    CullResults results;
    halos->RenderHalos(results);
    ASSERT_EQ(Chunks().size(), 1u);
    EXPECT_EQ(Chunks()[0].vertexCount, 3117u * kHaloVertexCount);
    EXPECT_EQ(Chunks()[0].drawMode, DynamicVBO::kDrawTriangleStrip);
    EXPECT_EQ(Chunks()[0].draws, 1);

    halos->UpdateHalo(1, ColorRGBA32(255, 255, 255, 255), 1, Vector3f(0, 0, 10), 1.0f);
    halos->UpdateHalo(2, ColorRGBA32(255, 255, 255, 255), 1, Vector3f(0, 0, 10), 1.0f);
    halos->UpdateHalo(3, ColorRGBA32(255, 255, 255, 255), 1, Vector3f(0, 0, 10), 1.0f);
    halos->RenderHalos(results);
    EXPECT_EQ(Chunks().back().vertexCount, 65520u);

    // A camera rendering with a replacement shader draws no halos.
    const size_t before = Chunks().size();
    results.replacementShader = GetHaloMaterial()->GetShader();
    halos->RenderHalos(results);
    EXPECT_EQ(Chunks().size(), before);
    DestroySingleObject(halos);
}

TEST_F(HaloAndFlareTest, DeletingKeepsTheOrderAndUnknownHandlesChangeNothing)
{
    HaloManager* halos = CreateObjectOfType<HaloManager>();
    const int a = halos->AddHalo(), b = halos->AddHalo(), c = halos->AddHalo();
    halos->DeleteHalo(b);
    halos->DeleteHalo(99);
    halos->UpdateHalo(99, ColorRGBA32(1, 2, 3, 4), 1, Vector3f(1, 1, 1), 2.0f);
    ASSERT_EQ(halos->GetHalos().size(), 2u);
    EXPECT_EQ(halos->GetHalos()[0].handle, a);
    EXPECT_EQ(halos->GetHalos()[1].handle, c);
    halos->DeleteHalo(c);
    EXPECT_EQ(halos->AddHalo(), a + 1) << "handles count on from the last record";
    DestroySingleObject(halos);
}

TEST(FlareImages, LayoutsCutTheAtlas)
{
    struct Case
    {
        int layout;
        uint32_t image;
        FlareImageRect expected;
    };
    const Case cases[] = {{0, 0, {0, 0, 1, 0.5f}},       {0, 4, {0.5f, 0.75f, 1, 1}}, {1, 2, {0, 0.75f, 0.5f, 1}},
                          {1, 3, {0.5f, 0.5f, 0.75f, 0.625f}}, {2, 0, {0, 0, 1, 1}},   {3, 3, {0.5f, 0.5f, 1, 1}}};
    for (const Case& c : cases)
    {
        const FlareImageRect r = GetFlareImageRect(c.layout, c.image, Vector2f{0, 0});
        EXPECT_FLOAT_EQ(r.uMin, c.expected.uMin) << c.layout << " " << c.image;
        EXPECT_FLOAT_EQ(r.vMin, c.expected.vMin) << c.layout << " " << c.image;
        EXPECT_FLOAT_EQ(r.uMax, c.expected.uMax) << c.layout << " " << c.image;
        EXPECT_FLOAT_EQ(r.vMax, c.expected.vMax) << c.layout << " " << c.image;
    }
}

// Physics with one box collider: a unit cube at the centre.
class OneBox : public IRaycast
{
public:
    explicit OneBox(const Vector3f& centre) : m_Centre(centre) {}
    int Intersect(const RaycastSegment*, int, RaycastBatchResult*, uint32_t, bool) override { return 0; }
    bool Raycast(const Ray& ray, float maxDistance, uint32_t, RaycastInterfaceHit& hit) override
    {
        // Slab test against the cube centre +- 0.5.
        float near = 0.0f, far = maxDistance;
        const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
        const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
        const float centre[3] = {m_Centre.x, m_Centre.y, m_Centre.z};
        for (int axis = 0; axis < 3; ++axis)
        {
            if (std::fabs(direction[axis]) < 1e-8f)
            {
                if (std::fabs(origin[axis] - centre[axis]) > 0.5f)
                    return false;
                continue;
            }
            float t0 = (centre[axis] - 0.5f - origin[axis]) / direction[axis];
            float t1 = (centre[axis] + 0.5f - origin[axis]) / direction[axis];
            if (t0 > t1)
                std::swap(t0, t1);
            near = std::max(near, t0);
            far = std::min(far, t1);
        }
        if (near > far)
            return false;
        hit.point = ray.origin + ray.direction * near;
        return true;
    }

private:
    Vector3f m_Centre;
};

TEST_F(HaloAndFlareTest, FlaresFadeInTwiceAsFastAsOutAndNeverInIgnoredLayers)
{
    // Without a time manager a frame counts as one second: a fade speed of 0.05 a second is
    // 3 a second at 60 frames a second.
    Object* savedTime = GetManagerFromContext(kTimeManagerSlot);
    SetManagerInContext(kTimeManagerSlot, nullptr);
    IRaycast* savedRaycast = GetIRaycast();
    SetIRaycast(nullptr);

    FlareManager& flares = GetFlareManager();
    flares.AddCamera(*m_Camera);
    const int seen = flares.AddFlare();
    flares.UpdateFlare(seen, 0, Vector3f(0, 0, 10), false, ColorRGBAf{1, 1, 1, 1}, 1u, 6u, 1.0f, 0.05f);
    const int ignored = flares.AddFlare();
    flares.UpdateFlare(ignored, 0, Vector3f(0, 0, 10), false, ColorRGBAf{1, 1, 1, 1}, 1u << 2, 6u, 1.0f, 0.05f);
    auto brightness = [&](int index) { return (*flares.GetBrightness(*m_Camera))[static_cast<size_t>(index)]; };

    flares.Update();
    flares.Update();
    EXPECT_NEAR(brightness(seen), 0.1f, 1e-6f);
    EXPECT_EQ(brightness(ignored), 0.0f);

    // A box between camera and light hides it: it fades out at half the speed.
    OneBox box(Vector3f(0, 0, 5));
    SetIRaycast(&box);
    flares.Update();
    EXPECT_NEAR(brightness(seen), 0.075f, 1e-6f);
    SetIRaycast(nullptr);
    flares.DeleteFlare(seen);
    flares.DeleteFlare(ignored);
    flares.RemoveCamera(*m_Camera);
    SetIRaycast(savedRaycast);
    SetManagerInContext(kTimeManagerSlot, savedTime);
}
}
