// Halos and lens flares on the recording device: the halo fade near the camera, the strip
// limit, cameras with replacement shaders; flare brightness fading, ignored layers, atlas
// images and occlusion through the ray-cast interface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "Runtime/camera/Flare.h"
#include "Runtime/camera/HaloManager.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/modules/IRaycast.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/runtime/ShaderState.h"
#include "Runtime/textures/Texture2D.h"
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

TEST_F(HaloAndFlareTest, AHaloWhoseSizeOrPlaceIsNoNumberIsNotDrawn)
{
    HaloManager* halos = CreateObjectOfType<HaloManager>();
    const ColorRGBA32 white(255, 255, 255, 255);
    halos->UpdateHalo(halos->AddHalo(), white, 1, Vector3f(0, 0, 10), 1.0f);
    halos->UpdateHalo(halos->AddHalo(), white, 1, Vector3f(0, 0, 10), NAN);
    halos->UpdateHalo(halos->AddHalo(), white, 1, Vector3f(0, 0, NAN), 1.0f);
    CullResults results;
    halos->RenderHalos(results);
    ASSERT_EQ(Chunks().size(), 1u);
    EXPECT_EQ(Chunks()[0].vertexCount, kHaloVertexCount);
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
                          {1, 3, {0.5f, 0.5f, 0.75f, 0.625f}}, {2, 0, {0, 0, 1, 1}},   {3, 3, {0.5f, 0.5f, 1, 1}},
                          {INT32_MIN, 0, {0, 0, 1, 1}}};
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

struct FlareTestVertex
{
    float x, y, z;
    uint32_t color;
    float u, v;
};

std::vector<FlareTestVertex> VerticesOf(const RecordingDynamicVBO::Chunk& chunk)
{
    std::vector<FlareTestVertex> vertices(chunk.vertexCount);
    EXPECT_EQ(chunk.vertices.size(), vertices.size() * sizeof(FlareTestVertex));
    std::memcpy(vertices.data(), chunk.vertices.data(), std::min(chunk.vertices.size(), vertices.size() * sizeof(FlareTestVertex)));
    return vertices;
}

// Three flares the camera sees and three it does not, drawn by RenderFlares: the pass is set
// once per texture in a row, each seen flare is one quad chunk in camera space with its corners,
// colours and atlas uv, the fog dims a flare that uses it, rotation and zoom shape the quads, an
// infinite light sits at twice the near plane; a light past the far plane or outside the viewport
// draws nothing; the view and world matrices come back as they were.
// An element whose size or place is no number (a damaged asset's) is left out of its flare's
// quads instead of writing vertices that are no numbers; the flare's other elements are drawn.
TEST_F(HaloAndFlareTest, AFlareElementWhoseSizeOrPlaceIsNoNumberIsLeftOut)
{
    Object* savedTime = GetManagerFromContext(kTimeManagerSlot);
    SetManagerInContext(kTimeManagerSlot, nullptr); // a frame counts as one second
    IRaycast* savedRaycast = GetIRaycast();
    SetIRaycast(nullptr);
    Texture2D* texture = CreateObjectOfType<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(16, 16, kTexFormatRGBA32, 0));
    Flare* flare = CreateObjectOfType<Flare>();
    flare->Reset();
    flare->SetTexture(texture->GetInstanceID());
    flare->SetUseFog(false);
    FlareElement drawn;
    drawn.m_Size = 0.5f;
    FlareElement noSize = drawn;
    noSize.m_Size = NAN;
    FlareElement noPlace = drawn;
    noPlace.m_Position = NAN;
    flare->GetElements() = {noSize, drawn, noPlace};
    flare->AwakeFromLoad(kAwakeDefault);

    FlareManager& flares = GetFlareManager();
    flares.AddCamera(*m_Camera);
    const int entry = flares.AddFlare();
    flares.UpdateFlare(entry, flare->GetInstanceID(), Vector3f(1, 0, 10), false, ColorRGBAf{1, 1, 1, 1}, 1u, 6u,
                       1.0f, 1.0f);
    Chunks().clear();
    flares.RenderFlares();
    ASSERT_EQ(Chunks().size(), 1u);
    EXPECT_EQ(Chunks()[0].draws, 1);
    const std::vector<FlareTestVertex> vertices = VerticesOf(Chunks()[0]);
    EXPECT_EQ(vertices.size(), 4u);
    for (const FlareTestVertex& vertex : vertices)
        EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z));

    flares.DeleteFlare(entry);
    flares.RemoveCamera(*m_Camera);
    DestroySingleObject(flare);
    DestroySingleObject(texture);
    SetIRaycast(savedRaycast);
    SetManagerInContext(kTimeManagerSlot, savedTime);
}

TEST_F(HaloAndFlareTest, RenderFlaresDrawsEachSeenFlareAsQuadsInCameraSpace)
{
    Object* savedTime = GetManagerFromContext(kTimeManagerSlot);
    SetManagerInContext(kTimeManagerSlot, nullptr); // a frame counts as one second
    IRaycast* savedRaycast = GetIRaycast();
    SetIRaycast(nullptr);
    const int savedFogMode = ShaderLab::GetGlobalFogMode();
    Object* savedSettings = GetManagerFromContext(kRenderSettingsSlot);
    RenderSettings* settings = CreateObjectOfType<RenderSettings>();
    settings->Reset();
    settings->SetFogDensity(0.05f);
    settings->SetUseFog(true);
    SetManagerInContext(kRenderSettingsSlot, settings);

    Texture2D* wide = CreateObjectOfType<Texture2D>();
    ASSERT_TRUE(wide->InitTexture(64, 32, kTexFormatRGBA32, 0));
    Texture2D* square = CreateObjectOfType<Texture2D>();
    ASSERT_TRUE(square->InitTexture(16, 16, kTexFormatRGBA32, 0));
    auto makeFlare = [](Texture2D* texture, int layout, bool fog, std::vector<FlareElement> elements) {
        Flare* flare = CreateObjectOfType<Flare>();
        flare->Reset();
        flare->SetTexture(texture->GetInstanceID());
        flare->SetTextureLayout(layout);
        flare->SetUseFog(fog);
        flare->GetElements() = std::move(elements);
        flare->AwakeFromLoad(kAwakeDefault); // the inset follows the texture at the first draw
        return flare;
    };
    FlareElement plain;
    plain.m_Size = 0.5f;
    plain.m_Color = ColorRGBAf{1.0f, 0.5f, 0.25f, 1.0f};
    plain.m_Zoom = false;
    FlareElement turned;
    turned.m_ImageIndex = 2;
    turned.m_Position = 0.5f;
    turned.m_Size = 1.0f;
    turned.m_Color = ColorRGBAf{0.2f, 0.4f, 0.6f, 0.8f};
    turned.m_UseLightColor = false;
    turned.m_Rotate = true;
    Flare* fogged = makeFlare(wide, 0, true, {plain, turned});
    Flare* sameTexture = makeFlare(wide, 0, false, {plain});
    Flare* whole = makeFlare(square, 2, false, {plain});

    FlareManager& flares = GetFlareManager();
    flares.AddCamera(*m_Camera);
    std::vector<int> entries;
    auto add = [&](Flare* flare, const Vector3f& position, bool infinite, float brightness) {
        entries.push_back(flares.AddFlare());
        flares.UpdateFlare(entries.back(), flare->GetInstanceID(), position, infinite,
                           ColorRGBAf{0.5f, 1.0f, 1.0f, 1.0f}, 1u, 6u, brightness, 1.0f);
    };
    add(fogged, Vector3f(2, 1, 10), false, 0.8f);
    add(sameTexture, Vector3f(-1, 0, 5), false, 1.0f);
    add(whole, Vector3f(0, 0, -1), true, 1.0f); // shines along -z: seen straight ahead
    add(fogged, Vector3f(0, 0, 2000), false, 1.0f); // past the far plane
    add(fogged, Vector3f(100, 0, 10), false, 1.0f); // beyond the right edge
    add(fogged, Vector3f(0, 6, 10), false, 1.0f);   // beyond the top edge

    Matrix4x4f view;
    view.SetTranslate(Vector3f(3, 4, 5));
    m_Device->SetViewMatrix(view.m_Data);
    Matrix4x4f world;
    world.SetTranslate(Vector3f(-1, -2, -3));
    m_Device->SetWorldMatrix(world.m_Data);
    Chunks().clear();
    m_Device->ClearCalls();
    flares.RenderFlares();

    int passes = 0;
    for (const std::string& line : m_Device->calls.Lines())
        passes += line.rfind("SetFFLighting", 0) == 0 ? 1 : 0;
    EXPECT_EQ(passes, 2) << "the second flare shares the first one's texture";
    EXPECT_EQ(std::memcmp(m_Device->GetViewMatrix(), view.m_Data, sizeof(view.m_Data)), 0);
    EXPECT_EQ(std::memcmp(m_Device->GetWorldMatrix(), world.m_Data, sizeof(world.m_Data)), 0);
    ASSERT_EQ(Chunks().size(), 3u);
    for (const RecordingDynamicVBO::Chunk& chunk : Chunks())
    {
        EXPECT_EQ(chunk.drawMode, DynamicVBO::kDrawQuads);
        EXPECT_EQ(chunk.draws, 1);
        EXPECT_EQ(chunk.channelMask,
                  (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0));
    }

    struct Expected
    {
        float x, y, z;
        ColorRGBAf color;
        float u, v;
    };
    auto expectQuad = [](const std::vector<FlareTestVertex>& vertices, size_t first, const Expected (&quad)[4]) {
        for (size_t i = 0; i < 4; ++i)
        {
            const FlareTestVertex& got = vertices[first + i];
            const Expected& want = quad[i];
            EXPECT_NEAR(got.x, want.x, 1e-5f) << first + i;
            EXPECT_NEAR(got.y, want.y, 1e-5f) << first + i;
            EXPECT_NEAR(got.z, want.z, 1e-5f) << first + i;
            EXPECT_EQ(got.color, ToColorRGBA32(want.color).GetPacked()) << first + i;
            EXPECT_NEAR(got.u, want.u, 1e-6f) << first + i;
            EXPECT_NEAR(got.v, want.v, 1e-6f) << first + i;
        }
    };

    // The fogged flare at camera-space (2, 1, -10): brightness 0.8 dimmed by exp(-(0.05 x 10)^2).
    const std::vector<FlareTestVertex> first = VerticesOf(Chunks()[0]);
    ASSERT_EQ(first.size(), 8u);
    const float b = 0.8f * std::exp(-0.25f);
    const float hx = 0.5f / 64.0f;
    const float hy = 0.5f / 32.0f;
    // Light colour and fade, no zoom: half size 0.5 x -10 x 0.01, the corners mirrored by z < 0.
    const ColorRGBAf lit{0.5f * b, 0.5f * b, 0.25f * b, b};
    const Expected plainQuad[4] = {{2.05f, 1.05f, -10, lit, 1 - hx, 1 - hy},
                                   {1.95f, 1.05f, -10, lit, hx, 1 - hy},
                                   {1.95f, 0.95f, -10, lit, hx, 1 - (0.5f - hy)},
                                   {2.05f, 0.95f, -10, lit, 1 - hx, 1 - (0.5f - hy)}};
    expectQuad(first, 0, plainQuad);
    // Rotated toward the centre and zoomed by the brightness, halfway there, image 2 of layout 0.
    const float h = 1.0f * -10.0f * b * 0.01f;
    const float a = 2.0f / std::sqrt(5.0f) * h * 1.4f;
    const float c = 1.0f / std::sqrt(5.0f) * h * 1.4f;
    const ColorRGBAf own{0.2f * b, 0.4f * b, 0.6f * b, 0.8f * b};
    const Expected turnedQuad[4] = {{1 - a, 0.5f - c, -10, own, 1 - hx, 1 - (0.5f + hy)},
                                    {1 + c, 0.5f - a, -10, own, 0.5f + hx, 1 - (0.5f + hy)},
                                    {1 + a, 0.5f + c, -10, own, 0.5f + hx, 1 - (0.75f - hy)},
                                    {1 - c, 0.5f + a, -10, own, 1 - hx, 1 - (0.75f - hy)}};
    expectQuad(first, 4, turnedQuad);

    // Without fog the same element keeps the entry's brightness of 1.
    const std::vector<FlareTestVertex> second = VerticesOf(Chunks()[1]);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[0].color, ToColorRGBA32(ColorRGBAf{0.5f, 0.5f, 0.25f, 1.0f}).GetPacked());
    EXPECT_NEAR(second[0].x, -1.0f + 0.025f, 1e-5f);
    EXPECT_NEAR(second[0].z, -5.0f, 1e-5f);

    // The infinite light at twice the near plane; layout 2 is the whole 16 x 16 atlas.
    const std::vector<FlareTestVertex> third = VerticesOf(Chunks()[2]);
    ASSERT_EQ(third.size(), 4u);
    const float nearZ = -2.0f * m_Camera->GetNear();
    const float hw = 0.5f * nearZ * 0.01f;
    const float inset = 0.5f / 16.0f;
    const ColorRGBAf infiniteColor{0.5f, 0.5f, 0.25f, 1.0f};
    const Expected wholeQuad[4] = {{-hw, -hw, nearZ, infiniteColor, 1 - inset, 1 - inset},
                                   {hw, -hw, nearZ, infiniteColor, inset, 1 - inset},
                                   {hw, hw, nearZ, infiniteColor, inset, inset},
                                   {-hw, hw, nearZ, infiniteColor, 1 - inset, inset}};
    expectQuad(third, 0, wholeQuad);

    const std::vector<float>& brightness = *flares.GetBrightness(*m_Camera);
    for (size_t i = 3; i < entries.size(); ++i)
        EXPECT_EQ(brightness[static_cast<size_t>(entries[i])], 0.0f) << i;

    for (int entry : entries)
        flares.DeleteFlare(entry);
    flares.RemoveCamera(*m_Camera);
    for (Object* object : std::initializer_list<Object*>{fogged, sameTexture, whole, wide, square, settings})
        DestroySingleObject(object);
    SetManagerInContext(kRenderSettingsSlot, savedSettings);
    ShaderLab::SetGlobalFogMode(savedFogMode);
    SetIRaycast(savedRaycast);
    SetManagerInContext(kTimeManagerSlot, savedTime);
}
}
