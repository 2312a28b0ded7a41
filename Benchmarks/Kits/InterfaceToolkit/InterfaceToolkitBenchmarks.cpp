// A panel of 2,000 quads of one material on the recording device: every quad recoloured in a
// frame (2,000 fills and transforms, one batch, one upload) against a plain loop that makes,
// transforms and colours the same quads and sets them with a cached index list on one mesh, then
// uploads it; and a frame in which nothing changed against the same plain loop.
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <vector>

#include <gc/gc_allocator.h>

#include "Benchmarks/Kits/InterfaceToolkit/ToolkitBenchmarkEngine.h"
#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/Materials.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace SE = RevazErevav;

// One quad of its colour over its rectangle, as every image widget fills.
class BenchmarkQuad : public UIWidget
{
    SCRIPT_CLASS(BenchmarkQuad, UIWidget, kGameAssemblyName, "", "BenchmarkQuad")
public:
    SE::Material* get_material() override { return quadMaterial; }
    void OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<SE::Color32>* cols) override
    {
        const Vector4 d = get_drawingDimensions();
        SE::Color c = mColor;
        c.a = finalAlpha;
        const SE::Color32 col(c);
        verts->Add(Vector3(d.x, d.y, 0.0f));
        verts->Add(Vector3(d.x, d.w, 0.0f));
        verts->Add(Vector3(d.z, d.w, 0.0f));
        verts->Add(Vector3(d.z, d.y, 0.0f));
        uvs->Add(Vector2(0.0f, 0.0f));
        uvs->Add(Vector2(0.0f, 1.0f));
        uvs->Add(Vector2(1.0f, 1.0f));
        uvs->Add(Vector2(1.0f, 0.0f));
        for (int32_t i = 0; i < 4; ++i)
            cols->Add(col);
    }

    SE::Material* quadMaterial = nullptr;
};

SCRIPT_MEMBERS(BenchmarkQuad)
{
    SCRIPT_FIELD(quadMaterial).NotSerialized();
}

namespace InterfaceToolkitBenchmarks
{
namespace
{
constexpr int kQuads = 2000;
constexpr const char* kShader = R"(Shader "Bench/Vertex Colored" {
SubShader { Pass { Lighting Off ColorMaterial AmbientAndDiffuse SetTexture [_MainTex] { combine texture * primary } } }
})";

double s_Clock = 0.0;

struct Scene
{
    RecordingGfxDevice device;
    UIPanel* panel = nullptr;
    std::vector<BenchmarkQuad*, traceable_allocator<BenchmarkQuad*>> quads;
    SE::Color colors[2] = {SE::Color(1, 0, 0, 1), SE::Color(0, 0, 1, 1)};
    int flip = 0;

    // One frame of the player loop's panel work: the clock steps, the panels update.
    void Frame()
    {
        s_Clock += 1.0 / 60.0;
        GetTimeManager().Update();
        panel->LateUpdate();
    }
    ::Mesh* BatchMesh() const
    {
        UIDrawCall* dc = (*panel->drawCalls->buffer)[0];
        return static_cast<::Mesh*>(FindObjectInMap(dc->GetComponent<SE::MeshFilter>()->get_sharedMesh()->GetInstanceID()));
    }
};

// Made once: a panel with 2,000 quads of 20 x 20 in rows, built and uploaded.
Scene& MadeScene()
{
    static Scene* scene = [] {
        StartToolkitForBenchmarks();
        SetTimeSinceStartupFunction([] { return s_Clock; });
        GetTimeManager().ResetTime();

        auto* made = new Scene();
        SetGfxDevice(&made->device);
        Shader* shader = CreateObjectOfType<Shader>();
        shader->SetScript(kShader);
        auto* material = ScriptNew<SE::Material>(static_cast<SE::Shader*>(GetScriptingWrapper(shader)));
        auto* root = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Panel"));
        made->panel = root->AddComponent<UIPanel>();
        made->panel->Start();
        for (int i = 0; i < kQuads; ++i)
        {
            auto* go = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Quad"));
            go->get_transform()->set_parent(root->get_transform());
            go->get_transform()->set_localPosition(
                SE::Vector3(static_cast<float>((i % 50) * 20), static_cast<float>((i / 50) * 20), 0.0f));
            auto* quad = go->AddComponent<BenchmarkQuad>();
            quad->quadMaterial = material;
            quad->SetDimensions(20, 20);
            quad->Start();
            made->quads.push_back(quad);
        }
        for (int frame = 0; frame < 3; ++frame)
            made->Frame();
        made->BatchMesh()->GetSharedVBO(kVertexPositionMask | kVertexColorMask | kVertexTexCoord0Mask);
        return made;
    }();
    return *scene;
}

void Upload(::Mesh* mesh)
{
    benchmark::DoNotOptimize(mesh->GetSharedVBO(kVertexPositionMask | kVertexColorMask | kVertexTexCoord0Mask));
}
}

// Every quad takes the other colour: 2,000 refills and transforms into one batch, uploaded once.
void BM_PanelRecolor2000Quads(benchmark::State& state)
{
    Scene& scene = MadeScene();
    for (auto _ : state)
    {
        scene.flip ^= 1;
        for (BenchmarkQuad* quad : scene.quads)
            quad->set_color(scene.colors[scene.flip]);
        scene.Frame();
        Upload(scene.BatchMesh());
    }
}
BENCHMARK(BM_PanelRecolor2000Quads);

// Nothing changed: the panel's frame finds no widget to refill and no batch to upload.
void BM_PanelUnchangedFrame2000Quads(benchmark::State& state)
{
    Scene& scene = MadeScene();
    for (auto _ : state)
    {
        scene.Frame();
        Upload(scene.BatchMesh());
    }
}
BENCHMARK(BM_PanelUnchangedFrame2000Quads);

// The same quads made by hand: corners, the widget-to-panel transform, colours, then set with a
// cached index list on one mesh and uploaded.
void BM_PlainQuadsOnOneMesh2000(benchmark::State& state)
{
    Scene& scene = MadeScene();
    auto* mesh = ScriptNew<SE::Mesh>();
    mesh->MarkDynamic();
    auto* vertices = ScriptNewArray<SE::Vector3>(kQuads * 4);
    auto* uvs = ScriptNewArray<SE::Vector2>(kQuads * 4);
    auto* colors = ScriptNewArray<SE::Color32>(kQuads * 4);
    auto* indices = ScriptNewArray<int32_t>(kQuads * 6);
    for (int32_t q = 0; q < kQuads; ++q)
    {
        const int32_t v = q * 4;
        const int32_t at = q * 6;
        (*indices)[at] = v;
        (*indices)[at + 1] = v + 1;
        (*indices)[at + 2] = v + 2;
        (*indices)[at + 3] = v + 2;
        (*indices)[at + 4] = v + 3;
        (*indices)[at + 5] = v;
    }
    std::vector<SE::Matrix4x4> toPanel;
    for (BenchmarkQuad* quad : scene.quads)
        toPanel.push_back(quad->get_cachedTransform()->get_localToWorldMatrix());
    ::Mesh* engineMesh = static_cast<::Mesh*>(FindObjectInMap(mesh->GetInstanceID()));
    bool indicesSet = false;
    int flip = 0;
    for (auto _ : state)
    {
        flip ^= 1;
        const SE::Color32 col(scene.colors[flip]);
        for (int32_t q = 0; q < kQuads; ++q)
        {
            const SE::Matrix4x4& m = toPanel[static_cast<size_t>(q)];
            const int32_t v = q * 4;
            (*vertices)[v] = m.MultiplyPoint3x4(SE::Vector3(-10.0f, -10.0f, 0.0f));
            (*vertices)[v + 1] = m.MultiplyPoint3x4(SE::Vector3(-10.0f, 10.0f, 0.0f));
            (*vertices)[v + 2] = m.MultiplyPoint3x4(SE::Vector3(10.0f, 10.0f, 0.0f));
            (*vertices)[v + 3] = m.MultiplyPoint3x4(SE::Vector3(10.0f, -10.0f, 0.0f));
            (*uvs)[v] = SE::Vector2(0.0f, 0.0f);
            (*uvs)[v + 1] = SE::Vector2(0.0f, 1.0f);
            (*uvs)[v + 2] = SE::Vector2(1.0f, 1.0f);
            (*uvs)[v + 3] = SE::Vector2(1.0f, 0.0f);
            for (int32_t i = 0; i < 4; ++i)
                (*colors)[v + i] = col;
        }
        mesh->set_vertices(vertices);
        mesh->set_uv(uvs);
        mesh->set_colors32(colors);
        if (!indicesSet)
        {
            mesh->set_triangles(indices);
            indicesSet = true;
        }
        mesh->RecalculateBounds();
        Upload(engineMesh);
    }
    SE::Object::DestroyImmediate(mesh);
}
BENCHMARK(BM_PlainQuadsOnOneMesh2000);
}
