// Scrolling's two hot paths against plain loops doing the same work:
// - a drag frame of a horizontal scroll view over wrapped content of 50 items: the move of the
//   content against the clip offset, the wrap pass over every item and the culling, against the
//   same corner conversions, distance tests and position, name and active writes in one loop;
// - a grid of 200 children laid out sorted by name, against sorting the same transforms by name
//   and writing the same positions directly.
#include <benchmark/benchmark.h>

#include <gc/gc_allocator.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Benchmarks/Kits/InterfaceToolkit/ToolkitBenchmarkEngine.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "Kits/InterfaceToolkit/Scrolling/UIWrapContent.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Mathf.h"

namespace SE = RevazErevav;

// A content widget outside any drawing: it fills nothing.
class BenchScrollWidget : public UIWidget
{
    SCRIPT_CLASS(BenchScrollWidget, UIWidget, kGameAssemblyName, "", "BenchScrollWidget")
protected:
    void OnStart() override {}
    void OnUpdate() override {}
};

SCRIPT_MEMBERS(BenchScrollWidget)
{
}

namespace ScrollingBenchmarks
{
namespace
{
constexpr int kItems = 50;
constexpr int kItemSize = 100;
constexpr int kChildren = 200;

SE::GameObject* NewObject(const char* name, SE::GameObject* parent)
{
    auto* go = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8(name));
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    return go;
}

// The frame's step: 7 units a frame, 100 frames one way and 100 back.
float StepOf(int64_t frame)
{
    return frame % 200 < 100 ? -7.0f : 7.0f;
}

struct WrapScene
{
    UIScrollView* view;
    UIPanel* panel;
    UIWrapContent* wrap;
};

// Made once: a 300x200 soft-clipped panel with a horizontal scroll view over 50 items of 100.
WrapScene& Wrapped()
{
    static WrapScene scene = [] {
        StartToolkitForBenchmarks();
        SE::GameObject* viewObject = NewObject("View", nullptr);
        UIPanel* panel = viewObject->AddComponent<UIPanel>();
        panel->set_clipping(UIDrawCall::Clipping::SoftClip);
        panel->set_baseClipRegion(SE::Vector4(0.0f, 0.0f, 300.0f, 200.0f));
        UIScrollView* view = viewObject->AddComponent<UIScrollView>();
        SE::GameObject* list = NewObject("List", viewObject);
        for (int i = 0; i < kItems; ++i)
            NewObject("Item", list)->AddComponent<BenchScrollWidget>()->SetDimensions(kItemSize, kItemSize);
        UIWrapContent* wrap = list->AddComponent<UIWrapContent>();
        wrap->itemSize = kItemSize;
        wrap->Start();
        return WrapScene{view, panel, wrap};
    }();
    return scene;
}

using TransformVector = std::vector<SE::Transform*, traceable_allocator<SE::Transform*>>;
}

void BM_ScrollViewDragFrameOverWrappedContent50(benchmark::State& state)
{
    WrapScene& scene = Wrapped();
    int64_t frame = 0;
    for (auto _ : state)
        scene.view->MoveRelative(SE::Vector3(StepOf(frame++), 0.0f, 0.0f));
}
BENCHMARK(BM_ScrollViewDragFrameOverWrappedContent50);

void BM_PlainWrapPass50(benchmark::State& state)
{
    WrapScene& scene = Wrapped();
    SE::Transform* viewTrans = scene.view->get_transform();
    SE::Transform* listTrans = scene.wrap->get_transform();
    TransformVector items;
    for (int i = 0; i < listTrans->get_childCount(); ++i)
        items.push_back(listTrans->GetChild(i));
    const float extents = static_cast<float>(kItemSize * kItems) * 0.5f;
    // The clip offset is written here without the wrap listening.
    UIPanel::OnClippingMoved* listener = scene.panel->onClipMove;
    scene.panel->onClipMove = nullptr;
    int64_t frame = 0;
    for (auto _ : state)
    {
        const float step = StepOf(frame++);
        viewTrans->set_localPosition(viewTrans->get_localPosition() + SE::Vector3(step, 0.0f, 0.0f));
        const SE::Vector2 offset = scene.panel->get_clipOffset();
        scene.panel->set_clipOffset(SE::Vector2(offset.x - step, offset.y));
        ScriptArrayOf<SE::Vector3>* world = scene.panel->get_worldCorners();
        SE::Vector3 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = listTrans->InverseTransformPoint((*world)[i]);
        const float centre = (corners[0].x + corners[2].x) * 0.5f;
        const float lo = corners[0].x - kItemSize, hi = corners[2].x + kItemSize;
        const float shift = scene.panel->get_clipOffset().x - listTrans->get_localPosition().x;
        for (SE::Transform* t : items)
        {
            SE::Vector3 pos = t->get_localPosition();
            float distance = pos.x - centre;
            if (distance < -extents || distance > extents)
            {
                pos.x += distance < -extents ? extents * 2.0f : -extents * 2.0f;
                distance = pos.x - centre;
                t->set_localPosition(pos);
                t->set_name(ScriptRuntime::StringNewUTF8(
                    std::to_string(SE::Mathf::RoundToInt(pos.x / static_cast<float>(kItemSize))).c_str()));
            }
            distance += shift;
            RIRITools::SetActive(t->get_gameObject(), distance > lo && distance < hi, false);
        }
    }
    scene.panel->onClipMove = listener;
}
BENCHMARK(BM_PlainWrapPass50);

namespace
{
// Made once: a grid of 200 children whose names sort them in reverse of their hierarchy order.
UIGrid* NamedGrid()
{
    static UIGrid* grid = [] {
        StartToolkitForBenchmarks();
        SE::GameObject* go = NewObject("Grid", nullptr);
        for (int i = 0; i < kChildren; ++i)
            NewObject(("Cell" + std::to_string(1000 - i)).c_str(), go);
        UIGrid* made = go->AddComponent<UIGrid>();
        made->sorting = UIGrid::Sorting::Alphabetic;
        made->maxPerLine = 10;
        return made;
    }();
    return grid;
}
}

void BM_GridReposition200ByName(benchmark::State& state)
{
    UIGrid* grid = NamedGrid();
    for (auto _ : state)
        grid->Reposition();
}
BENCHMARK(BM_GridReposition200ByName);

void BM_PlainSortByNameAndPlace200(benchmark::State& state)
{
    SE::Transform* parent = NamedGrid()->get_transform();
    for (auto _ : state)
    {
        TransformVector children;
        for (int i = 0, count = parent->get_childCount(); i < count; ++i)
            children.push_back(parent->GetChild(i));
        std::stable_sort(children.begin(), children.end(),
                         [](SE::Transform* a, SE::Transform* b) { return UIGrid::SortByName(a, b) < 0; });
        int x = 0, y = 0;
        for (SE::Transform* t : children)
        {
            const float z = t->get_localPosition().z;
            t->set_localPosition(SE::Vector3(200.0f * static_cast<float>(x), -200.0f * static_cast<float>(y), z));
            if (++x >= 10)
            {
                x = 0;
                ++y;
            }
        }
    }
}
BENCHMARK(BM_PlainSortByNameAndPlace200);
}
