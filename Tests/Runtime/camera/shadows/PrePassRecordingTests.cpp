// The light pre-pass path on a recording device: the light buffer with and without lights and
// HDR, the states a point light's volume draws with, around the camera or in front of it, and
// the bindings it draws with on the Metal device; runs of statically batched objects in the
// base and final passes; the depth the lights read on the OpenGL ES 2.0 and 3.0 devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/camera/shadows/PrePassLighting.h"
#include "Runtime/camera/shadows/PrePassRenderLoop.h"
#include "Runtime/camera/shadows/ReplacementRendering.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/TexEnv.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/materials/Material.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Runtime/camera/shadows/ShadowTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace prepass_recording_tests
{
class StateRecordingDevice;

// Keeps the vertex inputs each mesh draw feeds.
class BindingRecordingVBO : public RecordingVBO
{
public:
    explicit BindingRecordingVBO(std::vector<std::array<int8_t, 4>>& bindings) : m_Bindings(bindings) {}
    void DrawVBO(const ChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 PrimitiveTopology topology, uint32_t firstVertex, uint32_t vertexCount) override
    {
        m_Bindings.push_back({channels.sourceForTarget[0], channels.sourceForTarget[1], channels.sourceForTarget[2],
                              channels.sourceForTarget[3]});
        RecordingVBO::DrawVBO(channels, firstIndexByte, indexCount, topology, firstVertex, vertexCount);
    }

private:
    std::vector<std::array<int8_t, 4>>& m_Bindings;
};

// Keeps the blend, raster, depth and stencil states set on it, the sides and formats of the
// colour surfaces made, the depth copies and the inputs of mesh draws.
class StateRecordingDevice : public RecordingGfxDevice
{
public:
    explicit StateRecordingDevice(int renderer) : RecordingGfxDevice(renderer) { makeSurfaces = true; }
    VBO* CreateVBO() override
    {
        auto* vbo = new BindingRecordingVBO(drawBindings);
        AddVBOToList(vbo);
        return vbo;
    }
    void SetBlendState(const BlendStateObject* state, float alphaRef) override
    {
        RecordingGfxDevice::SetBlendState(state, alphaRef);
        if (state != nullptr)
            blend.push_back(state->sourceState);
    }
    void ResolveDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) override { ++depthCopies; }
    void SetRasterState(const RasterStateObject* state) override
    {
        RecordingGfxDevice::SetRasterState(state);
        if (state != nullptr)
            raster.push_back(state->sourceState);
    }
    void SetDepthState(const DepthStateObject* state) override
    {
        RecordingGfxDevice::SetDepthState(state);
        if (state != nullptr)
            depth.push_back(state->sourceState);
    }
    void SetStencilState(const StencilStateObject* state, int reference) override
    {
        RecordingGfxDevice::SetStencilState(state, reference);
        if (state != nullptr)
        {
            stencil.push_back(state->sourceState);
            stencilReferences.push_back(reference);
        }
    }
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int format, uint32_t flags) override
    {
        colorSurfaces.push_back({width, height, format});
        return RecordingGfxDevice::CreateRenderColorSurface(texture, width, height, samples, dimension, format, flags);
    }
    void Forget()
    {
        raster.clear();
        depth.clear();
        stencil.clear();
        stencilReferences.clear();
        colorSurfaces.clear();
        blend.clear();
        drawBindings.clear();
        calls.clear();
        arguments.clear();
        depthCopies = 0;
    }
    bool MadeColorSurface(int width, int height, int format) const
    {
        return std::find(colorSurfaces.begin(), colorSurfaces.end(), std::array<int, 3>{width, height, format}) !=
               colorSurfaces.end();
    }
    std::vector<RasterStateDesc> raster;
    std::vector<DepthStateDesc> depth;
    std::vector<StencilStateDesc> stencil;
    std::vector<int> stencilReferences;
    std::vector<BlendStateDesc> blend;
    std::vector<std::array<int, 3>> colorSurfaces;
    std::vector<std::array<int8_t, 4>> drawBindings;
    int depthCopies = 0;
};

class PrePassRecordingTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        FindObjectsOfClassID(Darev::Material::kClassID, &m_MaterialsBefore, true);
        m_SavedCaps = GetDeviceCapabilities();
        m_Previous = GetGfxDevicePointer();
        m_Device = new StateRecordingDevice(RendererType());
        m_Device->makesCombiners = true;
        SetGfxDevice(m_Device);
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderToTexture = caps.hasRenderToCubemap = caps.hasPrePassRenderLoop = true;
        caps.hasNativeShadowMap = caps.hasNativeDepthTexture = caps.hasStencilInDepthTexture = true;
        caps.supportsRenderTextureFormat[kRTFormatDepth] = caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        caps.supportsRenderTextureFormat[m_Device->GetDefaultHDRRTFormat()] = true;
        caps.maxRenderTextureSize = 4096;
        caps.npotRT = 1;
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 64.0f, 64.0f});
        m_OwnsPool = GetTemporaryRenderTexturePool() == nullptr;
        if (m_OwnsPool)
            CreateTemporaryRenderTexturePool();
        m_Materials = std::make_unique<RenderLoopTestSupport::ScopedTestMaterials>();
        // Pass 0 multiplies into the buffer, pass 1 (high dynamic range) adds.
        m_Materials->Objects().Make("Shader \"Hidden/Internal-PrePassLighting\" { "
                                    "Properties { _LightTexture0 (\"\", 2D) = \"\" {} } SubShader { "
                                    "Pass { Blend DstColor Zero Color (1,1,1,1) } "
                                    "Pass { Blend One One Color (1,1,1,1) } } Fallback Off }");
        Shader* shader = m_Materials->Objects().Make(
            "Shader \"Test/PrePass\" { SubShader { Pass { Tags { \"LIGHTMODE\"=\"PREPASSBASE\" } Color (1,1,1,1) } "
            "Pass { Tags { \"LIGHTMODE\"=\"PREPASSFINAL\" } Color (1,1,1,1) } } Fallback Off }");
        Darev::Material* material = m_Materials->Objects().MakeMaterial(shader);
        m_PrePassMaterial = material;
        CullingTestClasses::BoxRenderer& box = MakeRenderer("Box", Vector3f(0, 0, 5));
        box.SetMaterialCount(1);
        box.SetMaterial(0, material->GetInstanceID());

        GameObject& cameraObject = Make("Camera");
        m_Camera = &GameObjectTestClasses::AttachComponent<Camera>(cameraObject);
        m_Camera->Reset();
        m_Camera->SetFar(100.0f);
        m_Camera->SetRenderingPathSetting(2);
    }

    virtual int RendererType() const { return kGfxRendererOpenGLES30; }

    void TearDown() override
    {
        m_Camera->SetEnabled(false);
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        ReleaseBuiltinShadowMaterials();
        CullingTest::TearDown();
        m_Materials.reset();
        // Light volumes mark through the engine's default material, made on first use.
        std::vector<InstanceID> materials;
        FindObjectsOfClassID(Darev::Material::kClassID, &materials, true);
        for (InstanceID material : materials)
        {
            if (!std::binary_search(m_MaterialsBefore.begin(), m_MaterialsBefore.end(), material))
                DestroyObjectByInstanceID(material);
        }
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        {
            pool->ReleaseAll();
            if (m_OwnsPool)
                DestroyTemporaryRenderTexturePool();
        }
        RenderTexture::SetActive(nullptr);
        GetRenderManager().SetWindowRect(m_SavedWindow);
        SetGfxDevice(m_Previous);
        delete m_Device;
        GetDeviceCapabilities() = m_SavedCaps;
    }

    void Render()
    {
        m_Device->Forget();
        ASSERT_EQ(m_Camera->GetRenderingPath(), 2);
        GetRenderManager().RenderCameras();
    }

    Light& MakePointLight(const Vector3f& position, float range)
    {
        GameObject& holder = Make("Point");
        GameObjectTestClasses::TransformOf(holder).SetPosition(position);
        auto* light = static_cast<Light*>(AddComponentByClassName(&holder, "Light"));
        light->SetType(kPointLight);
        light->SetRange(range);
        light->SetLightmapping(kLightmappingRealtimeOnly, false);
        return *light;
    }

    bool Marked() const
    {
        return std::any_of(m_Device->stencil.begin(), m_Device->stencil.end(), [](const StencilStateDesc& s) {
            return s.stencilEnable && s.writeMask == 0x10 && s.stencilZFailOpFront == kStencilInvert;
        });
    }
    bool DrewWith(int cull, int depthFunc) const
    {
        const bool culled = std::any_of(m_Device->raster.begin(), m_Device->raster.end(),
                                        [cull](const RasterStateDesc& r) { return r.cullMode == cull; });
        const bool tested = std::any_of(m_Device->depth.begin(), m_Device->depth.end(), [depthFunc](const DepthStateDesc& d) {
            return d.depthFunc == depthFunc && !d.depthWrite;
        });
        return culled && tested;
    }

    MeshRenderer& MakeMeshObject(const char* name, Mesh* mesh, int subset)
    {
        GameObject& object = Make(name);
        static_cast<MeshFilter*>(AddComponentByClassName(&object, "MeshFilter"))->SetSharedMesh(mesh->GetInstanceID());
        auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&object, "MeshRenderer"));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(0, m_PrePassMaterial->GetInstanceID());
        if (subset >= 0)
            renderer->SetSubsetIndex(0, subset);
        return *renderer;
    }

    // A point light in front of the camera draws its volume mesh (a cube here) with these inputs.
    void ExpectVolumeDrawsFeed(const std::array<int8_t, 4>& inputs)
    {
        Mesh* volume = shadow_test_support::NewCube();
        m_Meshes.push_back(volume);
        static Mesh* sVolume = nullptr;
        sVolume = volume;
        const BuiltinMeshLookup savedLookup = GetBuiltinMeshLookup();
        SetBuiltinMeshLookup([](const char*) { return sVolume; });
        MakePointLight(Vector3f(0, 0, 6), 1.0f);
        Render();
        SetBuiltinMeshLookup(savedLookup);
        ASSERT_FALSE(m_Device->drawBindings.empty());
        for (const auto& drawn : m_Device->drawBindings)
            EXPECT_EQ(drawn, inputs);
    }

    // The pass setups of a render: each fixed-function pass sets its lighting once.
    int PassSetups() const { return static_cast<int>(std::count(m_Device->calls.begin(), m_Device->calls.end(), "SetFFLighting")); }

    StateRecordingDevice* m_Device = nullptr;
    Darev::Material* m_PrePassMaterial = nullptr;
    std::vector<Mesh*> m_Meshes;
    GfxDevice* m_Previous = nullptr;
    DeviceCapabilities m_SavedCaps;
    Rectf m_SavedWindow;
    bool m_OwnsPool = false;
    Camera* m_Camera = nullptr;
    std::unique_ptr<RenderLoopTestSupport::ScopedTestMaterials> m_Materials;
    std::vector<InstanceID> m_MaterialsBefore;
};

bool Cleared(const std::vector<std::string>& arguments, const char* colour)
{
    const std::string prefix = std::string("Clear(1,") + colour;
    return std::any_of(arguments.begin(), arguments.end(),
                       [&prefix](const std::string& a) { return a.rfind(prefix, 0) == 0; });
}
const char* const kWhite = "1.000000,1.000000,1.000000,1.000000,";
const char* const kBlack = "0.000000,0.000000,0.000000,0.000000,";

// The light buffer holds no light as white, or as black when it holds the light itself in high
// dynamic range; lights multiply into it, or add in HDR through the lighting shader's second pass.
TEST_F(PrePassRecordingTest, TheLightBufferStartsWhiteOrBlackWithHDRAndHDRLightsAdd)
{
    for (const bool hdr : {false, true})
    {
        SCOPED_TRACE(hdr ? "HDR" : "LDR");
        m_Camera->SetHDR(hdr);
        GetTemporaryRenderTexturePool()->ReleaseAll();
        Render();
        ASSERT_EQ(m_Camera->GetUsingHDR(), hdr);
        EXPECT_TRUE(m_Device->MadeColorSurface(16, 16, kRTFormatARGB32));
        EXPECT_TRUE(Cleared(m_Device->arguments, hdr ? kBlack : kWhite));
        EXPECT_FALSE(Cleared(m_Device->arguments, hdr ? kWhite : kBlack));
    }

    MakePointLight(Vector3f(0, 0, 6), 3.0f);
    for (const bool hdr : {false, true})
    {
        SCOPED_TRACE(hdr ? "HDR, a light" : "LDR, a light");
        m_Camera->SetHDR(hdr);
        GetTemporaryRenderTexturePool()->ReleaseAll();
        Render();
        EXPECT_TRUE(m_Device->MadeColorSurface(64, 64, hdr ? m_Device->GetDefaultHDRRTFormat() : kRTFormatARGB32));
        EXPECT_FALSE(m_Device->MadeColorSurface(16, 16, kRTFormatARGB32));
        EXPECT_TRUE(Cleared(m_Device->arguments, hdr ? kBlack : kWhite));
        const auto adds = [](const BlendStateDesc& b) { return b.srcBlend == kBlendOne && b.dstBlend == kBlendOne; };
        const auto multiplies = [](const BlendStateDesc& b) {
            return b.srcBlend == kBlendDstColor && b.dstBlend == kBlendZero;
        };
        EXPECT_EQ(std::any_of(m_Device->blend.begin(), m_Device->blend.end(), adds), hdr);
        EXPECT_EQ(std::any_of(m_Device->blend.begin(), m_Device->blend.end(), multiplies), !hdr);
    }
    m_Camera->SetHDR(false);
}

TEST_F(PrePassRecordingTest, APointLightAroundTheCameraDrawsItsBackFacesWithoutMarking)
{
    Light& light = MakePointLight(Vector3f(0, 0, 0), 3.0f);
    Render();
    EXPECT_TRUE(DrewWith(kCullFront, kFuncGreater));
    EXPECT_FALSE(Marked());

    // In front of the camera the volume first marks what it holds, then draws its front faces.
    GameObjectTestClasses::TransformOf(*light.GetGameObject()).SetPosition(Vector3f(0, 0, 6));
    Render();
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(DrewWith(kCullBack, kFuncLEqual));
    EXPECT_FALSE(DrewWith(kCullFront, kFuncGreater));
}

// The light passes' stencil tests per lightmapping mode of the light: a real-time light lights
// every covered sample (inside its marked volume); an automatic one outside dual lightmaps only
// objects lit in real time only. (Baked-only lights never reach the camera's lights.)
TEST_F(PrePassRecordingTest, LightPassesTestTheStencilByTheLightsLightmappingMode)
{
    shadow_test_support::ScopedShadowQuality quality({1, 40.0f, 0, 0, 1});
    struct Case
    {
        LightmappingMode mode;
        std::vector<std::array<int, 2>> passes; // reference, read mask
    };
    const Case cases[] = {
        {kLightmappingRealtimeOnly, {{0x90, 0x90}}},
        {kLightmappingAuto, {{0xC0, 0xC0}}},
    };
    Light& light = MakePointLight(Vector3f(0, 0, 6), 3.0f);
    for (const Case& c : cases)
    {
        light.SetLightmapping(c.mode, true);
        Render();
        std::vector<std::array<int, 2>> passes;
        for (size_t i = 0; i < m_Device->stencil.size(); ++i)
            if (m_Device->stencil[i].stencilEnable && m_Device->stencil[i].stencilFuncFront == kFuncEqual)
                passes.push_back({m_Device->stencilReferences[i], static_cast<int>(m_Device->stencil[i].readMask)});
        EXPECT_EQ(passes, c.passes) << "lightmapping " << c.mode;
    }
}

// Lights read their cookie at its sharpest level.
TEST_F(PrePassRecordingTest, TheLightingMaterialsCookieSlotHasAMipBiasOfMinusEight)
{
    Light& light = MakePointLight(Vector3f(0, 0, 6), 3.0f);
    light.SetType(kSpotLight);
    Render();
    Darev::Material* lighting = GetBuiltinShadowMaterial("Hidden/Internal-PrePassLighting");
    ASSERT_NE(lighting, nullptr);
    const TexEnv* cookie = lighting->GetProperties()->GetTexEnv(InternPropertyName("_LightTexture0"));
    ASSERT_NE(cookie, nullptr);
    EXPECT_EQ(cookie->GetMipBias(), -8.0f);
}

// Light volumes feed positions to the lighting shader, and normals too on the Metal device.
TEST_F(PrePassRecordingTest, LightVolumesBindPositionsAndOnMetalNormals)
{
    struct Case
    {
        int renderer;
        std::array<int8_t, 4> inputs; // source channel of inputs 0 to 3
    };
    const Case cases[] = {
        {kGfxRendererOpenGLES20, {-1, kShaderChannelVertex, -1, -1}},
        {kGfxRendererOpenGLES30, {-1, kShaderChannelVertex, -1, -1}},
        {kGfxRendererMetal, {-1, kShaderChannelVertex, -1, kShaderChannelNormal}},
    };
    for (const Case& c : cases)
    {
        const ChannelBindings& bindings = LightVolumeChannelBindings(c.renderer);
        for (int input = 0; input < 4; ++input)
            EXPECT_EQ(bindings.sourceForTarget[input], c.inputs[static_cast<size_t>(input)])
                << "renderer " << c.renderer << ", input " << input;
    }

    ExpectVolumeDrawsFeed({-1, kShaderChannelVertex, -1, -1});
}

// The same on a Metal device, which feeds the volume's normals too.
class PrePassMetalRecordingTest : public PrePassRecordingTest
{
protected:
    int RendererType() const override { return kGfxRendererMetal; }
};

TEST_F(PrePassMetalRecordingTest, LightVolumesFeedNormalsOnTheMetalDevice)
{
    ExpectVolumeDrawsFeed({-1, kShaderChannelVertex, -1, kShaderChannelNormal});
}

// The base pass's stencil byte per object: covered and lit in real time only (0xC0), without the
// real-time bit when lightmapped, with bit 5 beyond the shadow distance, with the stencil bit of
// a layer some light leaves out.
TEST_F(PrePassRecordingTest, TheBasePassMarksLightmappingTheShadowDistanceAndExcludedLayers)
{
    shadow_test_support::ScopedShadowQuality quality({1, 20.0f, 0, 0, 1});
    auto withMaterial = [this](CullingTestClasses::BoxRenderer& renderer) -> CullingTestClasses::BoxRenderer& {
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(0, m_PrePassMaterial->GetInstanceID());
        return renderer;
    };
    withMaterial(MakeRenderer("Beyond", Vector3f(0, 0, 60)));
    withMaterial(MakeRenderer("Lightmapped", Vector3f(1, 0, 6))).SetLightmapIndex(0);
    withMaterial(MakeRenderer("Layer three", Vector3f(-1, 0, 5), 3));
    MakePointLight(Vector3f(0, 0, 4), 3.0f).SetCullingMask(~(1u << 3));
    Render();
    std::vector<int> references;
    for (size_t i = 0; i < m_Device->stencil.size(); ++i)
        if (m_Device->stencil[i].stencilEnable && m_Device->stencil[i].writeMask == 0xEF)
            references.push_back(m_Device->stencilReferences[i]);
    std::sort(references.begin(), references.end());
    EXPECT_EQ(references, (std::vector<int>{0x80, 0xC0, 0xC8, 0xE0}));
}

// Three statically batched parts of one combined mesh in one state but for their LOD fades: the
// base pass treats fades within 0.0625 as one state (the third part draws without a new pass
// setup, all three in one batch); the final pass, which tells fades apart by 1e-6, sets each up.
TEST_F(PrePassRecordingTest, LODFadesOfOneStaticBatchShareTheBasePassButNotTheFinalPass)
{
    Mesh* combined = CreateObjectOfType<Mesh>();
    m_Meshes.push_back(combined);
    combined->AwakeFromLoad(kAwakeDefault);
    // Side by side, farther from the camera part by part: drawn nearest first, in part order.
    const Vector3f positions[12] = {{-0.5f, -1, 10}, {0.5f, -1, 10}, {-0.5f, 1, 10}, {0.5f, 1, 10},
                                    {1.5f, -1, 10},  {2.5f, -1, 10}, {1.5f, 1, 10},  {2.5f, 1, 10},
                                    {3.5f, -1, 10},  {4.5f, -1, 10}, {3.5f, 1, 10},  {4.5f, 1, 10}};
    combined->SetVertices(positions, 12);
    combined->SetSubMeshCount(3, false);
    for (uint32_t part = 0; part < 3; ++part)
    {
        const uint32_t b = part * 4;
        const uint32_t triangles[6] = {b, b + 2, b + 3, b, b + 3, b + 1};
        ASSERT_TRUE(combined->SetTriangles(triangles, 6, static_cast<int>(part)));
    }
    GameObject& root = Make("root");
    const char* const names[3] = {"part 0", "part 1", "part 2"};
    const float fades[3] = {0.5f, 0.55f, 0.6f};
    std::vector<MeshRenderer*> parts;
    for (int part = 0; part < 3; ++part)
    {
        MeshRenderer& renderer = MakeMeshObject(names[part], combined, part);
        renderer.SetStaticBatchRoot(GameObjectTestClasses::TransformOf(root).GetInstanceID());
        parts.push_back(&renderer);
    }
    Renderer::UpdatePendingRenderers();
    ASSERT_NE(parts[0]->GetStaticBatchIndex(), 0);

    m_Device->Forget();
    RenderLoopTestSupport::ScopedBatchRecorder recorder;
    RendererScene& scene = GetRendererScene();
    GetRenderManager().SetCurrentCamera(m_Camera);
    scene.BeginCameraRender();
    CullResults results;
    m_Camera->Cull(results);
    size_t seen = 0;
    for (VisibleNode& node : results.nodes)
        for (size_t part = 0; part < 3; ++part)
            if (node.renderer == parts[part])
            {
                node.lodFade = fades[part];
                ++seen;
            }
    ASSERT_EQ(seen, 3u);
    m_Camera->Render(results, kRenderFlagSetRenderTarget);
    scene.EndCameraRender();
    GetRenderManager().SetCurrentCamera(nullptr);

    // The base pass's stencil state comes with each pass setup: the first two parts only.
    const auto baseStencil = [](const StencilStateDesc& d) { return d.stencilEnable && d.writeMask == 0xEF; };
    EXPECT_EQ(std::count_if(m_Device->stencil.begin(), m_Device->stencil.end(), baseStencil), 2 + 1)
        << "two setups for the parts, one for the fixture's box";
    std::vector<std::string> partDraws;
    for (const std::string& line : recorder.order)
        if (line != "draw Box")
            partDraws.push_back(line);
    const std::vector<std::string> expected = {"batch 3", "draw part 0", "draw part 1", "draw part 2"};
    ASSERT_EQ(partDraws.size(), expected.size()) << testing::PrintToString(recorder.order);
    EXPECT_EQ(partDraws[0], expected[0]);
    std::vector<std::string> finals(partDraws.begin() + 1, partDraws.end());
    std::sort(finals.begin(), finals.end());
    EXPECT_EQ(finals, std::vector<std::string>(expected.begin() + 1, expected.end()));
}

// The depth the lights read: the OpenGL ES 3.0 device copies the depth buffer the base pass drew;
// the OpenGL ES 2.0 device draws the pre-pass objects again into a depth texture of its own.
class PrePassGLES20RecordingTest : public PrePassRecordingTest
{
protected:
    int RendererType() const override { return kGfxRendererOpenGLES20; }
};

TEST_F(PrePassRecordingTest, TheOpenGLES30DeviceCopiesTheDepthBuffer)
{
    Render();
    EXPECT_EQ(m_Device->depthCopies, 1);
    EXPECT_EQ(PassSetups(), 2) << "base and final pass";
    EXPECT_TRUE(m_Device->MadeColorSurface(64, 64, kRTFormatDepth));
}

TEST_F(PrePassGLES20RecordingTest, TheOpenGLES20DeviceDrawsTheBasePassAgainIntoADepthTexture)
{
    Render();
    EXPECT_EQ(m_Device->depthCopies, 0);
    EXPECT_EQ(PassSetups(), 3) << "base pass, base pass into the depth texture, final pass";
    EXPECT_TRUE(m_Device->MadeColorSurface(64, 64, kRTFormatDepth));
}
}
