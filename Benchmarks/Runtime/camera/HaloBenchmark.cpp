// RenderHalos of 3,000 halos in front of a camera on the OpenGL ES 2.0 device, against a loop
// that writes the same 63,000 vertices into one chunk of the dynamic buffer and draws it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/HaloManager.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace halo_benchmark
{
// Draws the same halos by two routes on a real OpenGL ES device. HaloBenchmarkScene sets up the
// device, shader, camera and halos, then also writes the finished vertices to memory. One
// benchmark has the halo manager build and draw everything each frame, while the other only copies
// the stored vertices into a chunk and draws that. Both must test ready first, since the scene can
// stop halfway through its setup, and the scene's destructor puts the shared managers' state back.
constexpr int kHaloCount = 3000;

// As the built-in halo shader draws: falloff alpha times the vertex colour, added.
const char* const kHaloShader = R"(Shader "Hidden/Internal-Halo" {
Properties { _HaloFalloff ("Falloff", 2D) = "white" {} }
SubShader { Pass {
  ZWrite Off Cull Off Fog { Mode Off } Blend One One
  Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_COLOR = _glesColor;
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _HaloFalloff;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  gl_FragData[0] = xlv_COLOR * texture2D (_HaloFalloff, xlv_TEXCOORD0).w;
}
#endif
" } }
  Program "fp" { SubProgram "gles " { "!!GLES" } }
} }
Fallback Off
})";

// The engine, a device on a 1x1 framebuffer, the halo shader listed in a script
// mapper of the benchmark's own, a camera at the origin and 3,000 halos in front of it.
struct HaloBenchmarkScene
{
    HaloBenchmarkScene()
    {
        StartEngineForBenchmarks();
        std::string error;
        // Without a device the constructor stops here: the pointers below stay null and ready
        // stays false, which the destructor and both benchmarks test for.
        if (!gles.Create(1, 1, error))
            return;
        // The factory has to be registered by the time the shader's GLSL programs are created.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
        savedMapper = GetManagerFromContext(kScriptMapperSlot);
        mapper = CreateObjectOfType<ScriptMapper>();
        SetManagerInContext(kScriptMapperSlot, mapper);
        shader = CreateObjectOfType<Shader>();
        shader->SetScript(kHaloShader);
        mapper->AddShader(shader, "Hidden/Internal-Halo");
        mapper->GetShaders().RebuildNameToObject();

        cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        camera = static_cast<Camera*>(cameraObject->QueryComponentExactClassID(Camera::kClassID));
        savedCamera = GetRenderManager().GetCurrentCamera();
        GetRenderManager().SetCurrentCamera(camera);
        halos = CreateObjectOfType<HaloManager>();
        for (int i = 0; i < kHaloCount; ++i)
        {
            const int handle = halos->AddHalo();
            // A grid of 60 columns and 50 rows at z = 100, with x from -30 to 29 and y from -25 to
            // 24. Halo 61 lands at (-29, -24, 100).
            const Vector3f position(static_cast<float>(i % 60) - 30.0f, static_cast<float>(i / 60) - 25.0f, 100.0f);
            halos->UpdateHalo(handle, ColorRGBA32(255, 200, 100, 255), 1, position, 1.0f);
        }
        // The same strip, written once in camera space, for the baseline.
        const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
        // 24 bytes a vertex and 21 vertices a halo: 3000 * 21 * 24 = 1,512,000 bytes.
        vertices.resize(static_cast<size_t>(kHaloCount) * kHaloVertexCount * 24);
        for (int i = 0; i < kHaloCount; ++i)
        {
            const HaloRecord& record = halos->GetHalos()[static_cast<size_t>(i)];
            // Each halo owns a fixed slice of the array, so halo i starts at byte i * 21 * 24. The
            // points are already in camera space, so the baseline does no transform in its loop.
            WriteHaloVertices(worldToCamera.MultiplyPoint3(record.position), record.size, record.color,
                              vertices.data() + static_cast<size_t>(i) * kHaloVertexCount * 24);
        }
        // Set last, so it is true only when the whole setup ran and the halo material could be
        // had.
        ready = GetHaloMaterial() != nullptr;
    }
    ~HaloBenchmarkScene()
    {
        if (halos != nullptr)
            DestroySingleObject(halos);
        if (cameraObject != nullptr)
        {
            // The earlier camera becomes current again before this one is destroyed, so the render
            // manager is not left with a dead pointer.
            GetRenderManager().SetCurrentCamera(savedCamera);
            DestroyObjectImmediate(cameraObject, true);
        }
        // The material goes before the shader it is drawn with.
        if (Darev::Material* material = GetHaloMaterial())
            DestroySingleObject(material);
        if (mapper != nullptr)
        {
            // The slot gets the earlier mapper back before this one is destroyed. The block runs
            // only if the constructor got past the device, so the factory is cleared only if it
            // was registered here.
            SetManagerInContext(kScriptMapperSlot, savedMapper);
            DestroySingleObject(mapper);
            DestroySingleObject(shader);
            RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        }
    }

    // Declared first, so it is destroyed after the other members, and the destructor's body still
    // runs with the device object alive.
    GLES20TestDevice gles;
    Object* savedMapper = nullptr;
    ScriptMapper* mapper = nullptr;
    Shader* shader = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    Camera* savedCamera = nullptr;
    HaloManager* halos = nullptr;
    std::vector<uint8_t> vertices;
    bool ready = false;
};

static void BM_GLES20RenderHalos3000(benchmark::State& state)
{
    HaloBenchmarkScene scene;
    if (!scene.ready)
    {
        // The return matters as much as the message: the code below would otherwise use a device
        // and a material that may not exist.
        state.SkipWithError("no device or halo shader");
        return;
    }
    CullResults results;
    GfxDevice& device = GetGfxDevice();
    for (auto _ : state)
    {
        device.BeginFrame();
        scene.halos->RenderHalos(results);
        device.EndFrame();
    }
    // Called after the loop, so any wait for outstanding work stays out of the timed figure.
    device.FinishRendering();
}
BENCHMARK(BM_GLES20RenderHalos3000);

static void BM_GLES20HaloChunkBaseline3000(benchmark::State& state)
{
    HaloBenchmarkScene scene;
    if (!scene.ready)
    {
        state.SkipWithError("no device or halo shader");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    // These channels must match the layout of the stored vertices, which are copied into the chunk
    // as raw bytes.
    const uint32_t channels =
        (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    const uint32_t vertexCount = static_cast<uint32_t>(kHaloCount * kHaloVertexCount);
    Darev::Material* material = GetHaloMaterial();
    for (auto _ : state)
    {
        device.BeginFrame();
        void* out = nullptr;
        void* indices = nullptr;
        // The strip needs no indices, hence the index count of 0. If no chunk is given the frame
        // draws nothing, but EndFrame still runs to pair with BeginFrame.
        if (vbo.GetChunk(channels, vertexCount, 0, DynamicVBO::kDrawTriangleStrip, &out, &indices))
        {
            std::memcpy(out, scene.vertices.data(), scene.vertices.size());
            // The chunk is released with the full vertex count after the copy and before the draw.
            vbo.ReleaseChunk(vertexCount, 0);
            // The pass has to be set before drawing, because DrawChunk needs the bindings it
            // returns. A null result skips the draw.
            if (const ChannelBindings* bindings = material->SetPassWithShader(0, scene.shader, 0))
                vbo.DrawChunk(*bindings);
        }
        device.EndFrame();
    }
    device.FinishRendering();
}
BENCHMARK(BM_GLES20HaloChunkBaseline3000);
}
