// The script-side UI's graphic pass: 1,000 sliced images marked dirty and rebuilt in the
// PreRender stage of the canvas update, against a plain loop filling the same 36 vertices of
// each into a reused list and handing them to its canvas renderer once.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/core/time/ServicesBenchmarkSupport.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/Sprite.h"
#include "Runtime/textures/Texture2D.h"
#include "ScriptEngine/UI/Image.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace script_image_benchmark
{
namespace SE = RevazErevav;
constexpr int kImageCount = 1000;

struct ImageSet
{
    SE::GameObject* root = nullptr;
    std::vector<SE::UI::Image*> images;
    SE::Texture2D* texture = nullptr;
    ::Sprite* sprite = nullptr;
};

// A root canvas with 1,000 sliced 40 x 30 images of a 32 x 32 sprite with an 8-pixel border,
// each built once.
ImageSet MakeImages()
{
    ImageSet set;
    set.texture = ScriptNew<SE::Texture2D>(32, 32);
    set.sprite = CreateObjectOfType<::Sprite>();
    set.sprite->SetRect(Rectf{0, 0, 32, 32});
    set.sprite->SetBorder(Vector4f(8, 8, 8, 8));
    set.sprite->SetPixelsToUnits(100);
    set.sprite->GetRenderData().textureRect = Rectf{0, 0, 32, 32};
    set.sprite->GetRenderData().texture = PPtr<::Texture2D>(&ScriptingObjectToObjectOrThrow<::Texture2D>(set.texture));
    auto* sprite = static_cast<SE::Sprite*>(GetScriptingWrapper(set.sprite));

    set.root = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Canvas"));
    set.root->AddComponent<SE::RectTransform>();
    set.root->AddComponent<SE::Canvas>();
    for (int i = 0; i < kImageCount; ++i)
    {
        auto* holder = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Image"));
        holder->AddComponent<SE::RectTransform>();
        auto* rect = ScriptViewAs<SE::RectTransform>(holder->get_transform());
        rect->SetParent(set.root->get_transform(), false);
        rect->set_sizeDelta(SE::Vector2(40, 30));
        holder->AddComponent<SE::CanvasRenderer>();
        SE::UI::Image* image = holder->AddComponent<SE::UI::Image>();
        image->set_sprite(sprite);
        image->set_type(SE::UI::Image::Type::Sliced);
        set.images.push_back(image);
    }
    SE::Canvas::SendWillRenderCanvases();
    return set;
}

void DestroyImages(ImageSet& set)
{
    SE::Object::DestroyImmediate(set.root);
    SE::Object::DestroyImmediate(set.texture);
    DestroySingleObject(set.sprite);
    SE::Canvas::SendWillRenderCanvases();
}

void AddQuad(SE::UI::VertexList* list, SE::UIVertex v, float x0, float y0, float x1, float y1, float u0, float v0,
             float u1, float v1)
{
    v.position = SE::Vector3(x0, y0, 0);
    v.uv0 = SE::Vector2(u0, v0);
    list->Add(v);
    v.position = SE::Vector3(x0, y1, 0);
    v.uv0 = SE::Vector2(u0, v1);
    list->Add(v);
    v.position = SE::Vector3(x1, y1, 0);
    v.uv0 = SE::Vector2(u1, v1);
    list->Add(v);
    v.position = SE::Vector3(x1, y0, 0);
    v.uv0 = SE::Vector2(u1, v0);
    list->Add(v);
}
}

using namespace script_image_benchmark;

static void BM_UIPreRender1000SlicedImages(benchmark::State& state)
{
    StartServicesForBenchmarks();
    StartScriptingForBenchmarks();
    ScopedRecordingGfxDevice device;
    ImageSet set = MakeImages();
    for (auto _ : state)
    {
        for (SE::UI::Image* image : set.images)
            image->SetVerticesDirty();
        SE::Canvas::SendWillRenderCanvases();
    }
    state.SetItemsProcessed(state.iterations() * kImageCount);
    DestroyImages(set);
}
BENCHMARK(BM_UIPreRender1000SlicedImages);

// The same nine quads per image from the same grid and texture lines, one SetVertices each.
static void BM_PlainSlicedFill1000(benchmark::State& state)
{
    StartServicesForBenchmarks();
    StartScriptingForBenchmarks();
    ScopedRecordingGfxDevice device;
    ImageSet set = MakeImages();
    auto* list = ScriptNew<SE::UI::VertexList>();
    std::vector<SE::CanvasRenderer*> renderers;
    for (SE::UI::Image* image : set.images)
        renderers.push_back(image->get_canvasRenderer());
    const float xs[4] = {-20, -12, 12, 20};
    const float ys[4] = {-15, -7, 7, 15};
    const float us[4] = {0, 0.25f, 0.75f, 1};
    for (auto _ : state)
    {
        for (SE::CanvasRenderer* renderer : renderers)
        {
            list->Clear();
            SE::UIVertex vert = SE::UIVertex::simpleVert;
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y)
                    AddQuad(list, vert, xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], us[y], us[x + 1], us[y + 1]);
            renderer->SetVertices(list);
        }
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * kImageCount);
    DestroyImages(set);
}
BENCHMARK(BM_PlainSlicedFill1000);
