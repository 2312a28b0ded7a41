// The script-side UI's layout stage: three nested vertical groups of 500 sized children each,
// laid out by one rebuild, against a plain loop over the same rect transforms doing the same
// component queries (the rebuilder's walks and the size reads of every child on both axes), the
// same size sums and the same rect transform writes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/core/time/ServicesBenchmarkSupport.h"
#include "ScriptEngine/UI/ComponentQueries.h"
#include "ScriptEngine/UI/LayoutGroup.h"
#include "ScriptEngine/UI/LayoutRebuilder.h"

namespace script_layout_benchmark
{
namespace SE = RevazErevav;
constexpr int kGroupCount = 3;
constexpr int kChildrenPerGroup = 500;

struct Tree
{
    SE::GameObject* root = nullptr;
    std::vector<SE::RectTransform*> groups;
    std::vector<std::vector<SE::RectTransform*>> children;
};

SE::RectTransform* MakeRect(const char* name, SE::Transform* parent)
{
    auto* holder = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8(name));
    holder->AddComponent<SE::RectTransform>();
    auto* rect = ScriptViewAs<SE::RectTransform>(holder->get_transform());
    if (parent != nullptr)
        rect->SetParent(parent, false);
    return rect;
}

// Each group holds 500 children with a layout element (min 10, preferred 20) and, but the last,
// the next group as its last child.
Tree MakeTree()
{
    Tree tree;
    SE::Transform* parent = nullptr;
    for (int g = 0; g < kGroupCount; ++g)
    {
        SE::RectTransform* group = MakeRect("Group", parent);
        group->set_sizeDelta(SE::Vector2(400, 12000));
        group->get_gameObject()->AddComponent<SE::UI::VerticalLayoutGroup>();
        tree.groups.push_back(group);
        tree.children.emplace_back();
        for (int i = 0; i < kChildrenPerGroup; ++i)
        {
            SE::RectTransform* child = MakeRect("Child", group);
            auto* element = child->get_gameObject()->AddComponent<SE::UI::LayoutElement>();
            element->set_minWidth(10);
            element->set_preferredWidth(20);
            element->set_minHeight(10);
            element->set_preferredHeight(20);
            tree.children.back().push_back(child);
        }
        parent = group;
        if (g == 0)
            tree.root = group->get_gameObject();
    }
    SE::Canvas::SendWillRenderCanvases();
    return tree;
}

void DestroyTree(Tree& tree)
{
    SE::Object::DestroyImmediate(tree.root);
    SE::Canvas::SendWillRenderCanvases();
}

// The size a layout element gives on the axis, read through the same component query the
// layout utility makes.
float QueriedSize(SE::RectTransform* rect, float (*read)(SE::UI::ILayoutElement*))
{
    SE::UI::PooledList<SE::Component*> components;
    SE::UI::GetComponentsImplementing<SE::UI::ILayoutElement>(rect, components.Get());
    float size = 0;
    for (int32_t i = 0; i < components.Count(); ++i)
        size = std::max(size, read(dynamic_cast<SE::UI::ILayoutElement*>(components[i])));
    return size;
}

// One walk's query of a rect transform for the role it asks about.
template <class I>
int32_t WalkQuery(SE::RectTransform* rect)
{
    SE::UI::PooledList<SE::Component*> components;
    SE::UI::GetComponentsImplementing<I>(rect, components.Get());
    SE::UI::StripDisabledBehavioursFromList(components.Get());
    return components.Count();
}
}

using namespace script_layout_benchmark;

static void BM_UILayout3NestedVerticalGroups500(benchmark::State& state)
{
    StartServicesForBenchmarks();
    StartScriptingForBenchmarks();
    Tree tree = MakeTree();
    auto* root = ScriptViewAs<SE::RectTransform>(tree.root->get_transform());
    for (auto _ : state)
    {
        SE::UI::LayoutRebuilder::MarkLayoutForRebuild(root);
        SE::Canvas::SendWillRenderCanvases();
    }
    state.SetItemsProcessed(state.iterations() * kGroupCount * kChildrenPerGroup);
    DestroyTree(tree);
}
BENCHMARK(BM_UILayout3NestedVerticalGroups500);

// Per axis and child: the calculation walk's query, the min, preferred (min again) and flexible
// reads, the control walk's query, the same four reads and one edge write.
static void BM_PlainLayoutQueries3x500(benchmark::State& state)
{
    StartServicesForBenchmarks();
    StartScriptingForBenchmarks();
    Tree tree = MakeTree();
    using Element = SE::UI::ILayoutElement;
    const auto minWidth = [](Element* e) { return e->get_minWidth(); };
    const auto preferredWidth = [](Element* e) { return e->get_preferredWidth(); };
    const auto flexibleWidth = [](Element* e) { return e->get_flexibleWidth(); };
    const auto minHeight = [](Element* e) { return e->get_minHeight(); };
    const auto preferredHeight = [](Element* e) { return e->get_preferredHeight(); };
    const auto flexibleHeight = [](Element* e) { return e->get_flexibleHeight(); };
    float (*const reads[2][3])(Element*) = {{minWidth, preferredWidth, flexibleWidth},
                                            {minHeight, preferredHeight, flexibleHeight}};
    for (auto _ : state)
    {
        for (int g = 0; g < kGroupCount; ++g)
            for (SE::RectTransform* child : tree.children[g])
                benchmark::DoNotOptimize(WalkQuery<SE::UI::ILayoutIgnorer>(child));
        for (int axis = 0; axis < 2; ++axis)
        {
            float total = 0;
            for (int g = 0; g < kGroupCount; ++g)
                for (SE::RectTransform* child : tree.children[g])
                {
                    WalkQuery<SE::UI::ILayoutElement>(child);
                    total += QueriedSize(child, reads[axis][0]) +
                             std::max(QueriedSize(child, reads[axis][0]), QueriedSize(child, reads[axis][1])) +
                             QueriedSize(child, reads[axis][2]);
                }
            benchmark::DoNotOptimize(total);
            for (int g = 0; g < kGroupCount; ++g)
            {
                float position = 0;
                for (SE::RectTransform* child : tree.children[g])
                {
                    WalkQuery<SE::UI::ILayoutController>(child);
                    const float min = QueriedSize(child, reads[axis][0]);
                    const float preferred = std::max(QueriedSize(child, reads[axis][0]), QueriedSize(child, reads[axis][1]));
                    const float size = std::max(min, preferred) + QueriedSize(child, reads[axis][2]);
                    child->SetInsetAndSizeFromParentEdge(axis == 0 ? SE::RectTransform::Edge::Left
                                                                   : SE::RectTransform::Edge::Top,
                                                         position, size);
                    position += size;
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kGroupCount * kChildrenPerGroup);
    DestroyTree(tree);
}
BENCHMARK(BM_PlainLayoutQueries3x500);
