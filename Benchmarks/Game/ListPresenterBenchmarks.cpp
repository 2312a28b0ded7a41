// The list presenter's creation of 1,000 items over its frames (batches of eleven, each frame's
// batch one step of its spreading coroutine) against adding the same item views and calling
// Reset, Bind and Go on their presenters directly. Both clear the list again per iteration.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Game/Framework/EmptyView.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ListFaces.h"
#include "Game/Framework/ListPresenter.h"
#include "Game/Framework/ListPresenterItems.h"
#include "Game/Framework/NoModel.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScriptVector.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/scripting/ScriptClassManager.h"

namespace ListBenchmarks
{
constexpr int kItems = 1000;

class BenchItemModel : public ScriptObject, public virtual Model
{
    SCRIPT_CLASS(BenchItemModel, ScriptObject, kGameAssemblyName, "ListBenchmarks", "BenchItemModel")
};

class BenchItemPresenter : public PresenterTypes<MBGenericViewComponentPresenter, BenchItemModel, EmptyView>
{
    SCRIPT_CLASS(BenchItemPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "ListBenchmarks",
                 "BenchItemPresenter")
};

// Holds nothing but the enabled flag: it reports no items and gives null for any position.
class BenchUIList : public ScriptObject, public virtual CvUIList
{
    SCRIPT_CLASS(BenchUIList, ScriptObject, kGameAssemblyName, "ListBenchmarks", "BenchUIList")
public:
    int32_t get_ItemCount() override { return 0; }
    bool get_ControlEnabled() override { return enabled; }
    void set_ControlEnabled(bool value) override { enabled = value; }
    CvUIListItem* GetItem(int32_t) override { return nullptr; }
    void ResetDragThreshold() override {}
    bool enabled = false;
};

class BenchListView : public MBView, public virtual CvListView
{
    SCRIPT_CLASS(BenchListView, MBView, kGameAssemblyName, "ListBenchmarks", "BenchListView")
public:
    CvUIList* get_UIList() override
    {
        // Made on first request and kept, so later calls return the same list and its enabled flag
        // lasts.
        if (list == nullptr)
            list = ScriptNew<BenchUIList>();
        return list;
    }
    void ClearList(bool destroyItems) override
    {
        // With destroyItems false the objects live on and are merely forgotten by this view. With
        // true they are gone at once, so 1,000 objects don't pile up per iteration.
        if (destroyItems)
            for (RevazErevav::GameObject* item : items)
                RevazErevav::Object::DestroyImmediate(item);
        items.clear();
    }
    // The position is ignored and the item goes to the end. View and presenter are components of
    // one new object parented to the list, and the caller gets the view, from which it can reach
    // the presenter.
    View* AddItem(int32_t) override
    {
        auto* item = ScriptNew<RevazErevav::GameObject>(::Framework::Text("Item"));
        item->get_transform()->set_parent(get_transform());
        View* view = item->AddComponent<EmptyView>();
        item->AddComponent<BenchItemPresenter>();
        items.push_back(item);
        return view;
    }
    // No range check: position must be from 0 to get_ItemCount() - 1.
    View* GetItem(int32_t position) override { return items[position]->GetComponent<EmptyView>(); }
    int32_t get_ItemCount() override { return static_cast<int32_t>(items.size()); }

    BenchUIList* list = nullptr;
    ScriptVector<RevazErevav::GameObject*> items;
};

class BenchListPresenter : public PresenterTypes<ListPresenter, NoModel, BenchListView>
{
    SCRIPT_CLASS(BenchListPresenter, ListPresenter, kGameAssemblyName, "ListBenchmarks", "BenchListPresenter")
public:
    const ScriptClass* ItemPresenterType() const override { return ScriptClassOf<BenchItemPresenter>(); }
    // A default-made ListModels is enough, because the benchmark passes its models straight to
    // SpreadCreateListOverFrames.
    ListModels get_ItemModelList() override { return ListModels(); }
};

// Lists the interface for the script class; the C++ base list names the same one, and the two have
// to be kept in step.
SCRIPT_MEMBERS(BenchItemModel) { builder.Interface<Model>(); }
SCRIPT_MEMBERS(BenchItemPresenter) {}
SCRIPT_MEMBERS(BenchUIList) { builder.Interface<CvUIList>(); }
SCRIPT_MEMBERS(BenchListView) { builder.Interface<CvListView>(); }
SCRIPT_MEMBERS(BenchListPresenter) {}

struct ListFixture
{
    BenchListPresenter* list;
    ListPresenterItems* models;
};

// Made once: the engine with the game's scripts, a bound list presenter over its view, and the
// 1,000 models (kept in a script object, so the collector sees them).
ListFixture& Made()
{
    static ListFixture made = [] {
        StartEngineForBenchmarks();
        ScriptClassManager& scripting = GetScriptClassManager();
        const std::vector<std::string>& names = scripting.GetAssemblyNames();
        // The assembly names belong to the shared ScriptClassManager, so scripts that something
        // else in the program has already loaded are not awakened again.
        if (std::find(names.begin(), names.end(), kGameAssemblyName) == names.end())
        {
            scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName});
            scripting.AwakeFromLoad(kAwakeDefault);
            SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
            SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
        }
        auto* object = ScriptNew<RevazErevav::GameObject>(::Framework::Text("List"));
        object->AddComponent<BenchListView>();
        ListFixture result{object->AddComponent<BenchListPresenter>(), ScriptNew<ListPresenterItems>()};
        // Done once, after the view is in place, and not repeated by the benchmarks: they create
        // and clear items under a presenter that stays bound.
        static_cast<Presenter*>(result.list)->ResetBindGo();
        for (int i = 0; i < kItems; ++i)
            result.models->items.push_back(ScriptNew<BenchItemModel>());
        return result;
    }();
    return made;
}

void BM_ListPresenterCreate1000OverFrames(benchmark::State& state)
{
    ListFixture& made = Made();
    // Adds up over all iterations, so it shows whether the coroutine yielded at all, not how many
    // frames one list took.
    int frames = 0;
    for (auto _ : state)
    {
        auto* spread =
            static_cast<FrameworkRoutine*>(made.list->SpreadCreateListOverFrames(made.models->items, 0));
        // Stands in for the engine's frames: each true result is one step with more to come, and
        // the final false one is not counted.
        while (spread->MoveNext())
            ++frames;
        made.list->ClearItems();
    }
    // Checked once, after the last ClearItems, so the check adds nothing to the timed loop.
    if (made.list->get_NumItemsPresented() != 0 || frames == 0)
        state.SkipWithError("the list was not created and cleared");
}
BENCHMARK(BM_ListPresenterCreate1000OverFrames);

void BM_DirectItemPresenters1000(benchmark::State& state)
{
    ListFixture& made = Made();
    CvListView* view = made.list->ListView();
    ScriptVector<GenericPresenter*> presenters;
    for (auto _ : state)
    {
        for (ScriptObject* model : made.models->items)
        {
            // The current count is the position just past the end: 0 for the first item, 999 for
            // the last.
            View* item = view->AddItem(view->get_ItemCount());
            item->Reset();
            // get_Presenter's result is taken back to its script object first, and the
            // GenericPresenter interface is then asked of that object.
            auto* presenter = FrameworkInterfaceOf<GenericPresenter>(FrameworkObjectOf(item->get_Presenter()));
            presenter->Reset();
            // The model goes in between Reset and Bind, so that Bind and Go run with it already
            // set.
            presenter->set_Model(model);
            presenter->Bind();
            presenter->Go();
            presenters.push_back(presenter);
        }
        // Unbinds from the last item to the first, and before ClearList: the presenters are
        // components of the item objects, which ClearList(true) destroys.
        while (!presenters.empty())
        {
            presenters.back()->Unbind();
            presenters.pop_back();
        }
        view->ClearList(true);
    }
}
BENCHMARK(BM_DirectItemPresenters1000);
}
