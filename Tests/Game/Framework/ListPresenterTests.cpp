// The list presenter over a list view made by the tests: batches of creation over frames,
// clearing order, sorting and filtering.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ListFaces.h"
#include "Game/Framework/ListPresenter.h"
#include "Game/Framework/ListPresenterItems.h"
#include "Game/Framework/ScriptVector.h"
#include "Tests/Game/Framework/ScreensFixture.h"

namespace FrameworkTests
{
// Drives the list presenter through probe models, item presenters and a view that append what
// happens to one shared report, so a test can compare the order of events as plain strings. List()
// builds an unbound list whose models count up from zero; ResetBindGo then makes the presenter
// clear the view and ask it for items, a batch at a time, while Frame() lets the rest follow.
// Since the report is global, the fixture empties it around each test, and tests empty it again
// before a step they measure.
std::vector<std::string> g_ListReport;

class ProbeItemModel : public ScriptObject, public virtual Model
{
    SCRIPT_CLASS(ProbeItemModel, ScriptObject, kGameAssemblyName, "FrameworkTests", "ProbeItemModel")
public:
    int32_t value = 0;
};

class ProbeItemPresenter : public PresenterTypes<MBGenericViewComponentPresenter, ProbeItemModel, EmptyView>
{
    SCRIPT_CLASS(ProbeItemPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "FrameworkTests",
                 "ProbeItemPresenter")
public:
    // Reads the model while unbinding, so the model has to be still attached when this runs; the
    // number in the report shows which item went and in which order.
    void DoUnbind() override { g_ListReport.push_back("unbind " + std::to_string(TypedModel()->value)); }
};

class ProbeUIList : public ScriptObject, public virtual CvUIList
{
    SCRIPT_CLASS(ProbeUIList, ScriptObject, kGameAssemblyName, "FrameworkTests", "ProbeUIList")
public:
    int32_t get_ItemCount() override { return 0; }
    bool get_ControlEnabled() override { return enabled; }
    void set_ControlEnabled(bool value) override { enabled = value; }
    CvUIListItem* GetItem(int32_t) override { return nullptr; }
    void ResetDragThreshold() override {}

    // Starts off, so a test that finds it on knows the presenter switched it on.
    bool enabled = false;
};

// Item views are children with an empty view and an item presenter.
class ProbeListView : public MBView, public virtual CvListView
{
    SCRIPT_CLASS(ProbeListView, MBView, kGameAssemblyName, "FrameworkTests", "ProbeListView")
public:
    CvUIList* get_UIList() override
    {
        // Made on first use and kept, so the enabled flag outlives the call that set it.
        if (list == nullptr)
            list = ScriptNew<ProbeUIList>();
        return list;
    }
    void ClearList(bool destroyItems) override
    {
        g_ListReport.push_back(destroyItems ? "ClearList(true)" : "ClearList(false)");
        // Kept items stay for reuse.
        if (!destroyItems)
            return;
        // The objects go at once, and the pointers to them are dropped right after, so
        // get_ItemCount falls to 0 in the same call.
        for (RevazErevav::GameObject* item : items)
            RevazErevav::Object::DestroyImmediate(item);
        items.clear();
    }
    // Ignores the argument and appends, so positions follow the order of the calls. The item hangs
    // below the list's own transform and gets its view before its presenter.
    View* AddItem(int32_t) override
    {
        auto* item = ScriptNew<RevazErevav::GameObject>(Framework::Text("Item"));
        item->get_transform()->set_parent(get_transform());
        auto* view = item->AddComponent<EmptyView>();
        item->AddComponent<ProbeItemPresenter>();
        items.push_back(item);
        return view;
    }
    // Takes a position from 0 up to get_ItemCount() - 1; the index is not checked.
    View* GetItem(int32_t position) override { return CvUtilsView(items[position]); }
    int32_t get_ItemCount() override { return static_cast<int32_t>(items.size()); }

    static View* CvUtilsView(RevazErevav::GameObject* item) { return item->GetComponent<EmptyView>(); }

    ProbeUIList* list = nullptr;
    ScriptVector<RevazErevav::GameObject*> items;
};

class ProbeListPresenter : public PresenterTypes<ListPresenter, NoModel, ProbeListView>
{
    SCRIPT_CLASS(ProbeListPresenter, ListPresenter, kGameAssemblyName, "FrameworkTests", "ProbeListPresenter")
public:
    const ScriptClass* ItemPresenterType() const override { return ScriptClassOf<ProbeItemPresenter>(); }
    ListModels get_ItemModelList() override { return models; }
    // Records how many items were there when the presenter called the list complete, so an early
    // or repeated completion shows up in the report.
    void AfterCreateListComplete() override { g_ListReport.push_back("complete " + std::to_string(get_NumItemsPresented())); }

    ListModels models;
};

class OddFilter : public ScriptObject, public virtual Corvane::Collections::Filter
{
    SCRIPT_CLASS(OddFilter, ScriptObject, kGameAssemblyName, "FrameworkTests", "OddFilter")
public:
    bool Accept(ScriptObject* obj) override { return static_cast<ProbeItemModel*>(obj)->value % 2 == 1; }
};
}

SCRIPT_MEMBERS(FrameworkTests::ProbeItemModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(FrameworkTests::ProbeItemPresenter)
{
}

SCRIPT_MEMBERS(FrameworkTests::ProbeUIList)
{
    builder.Interface<CvUIList>();
}

SCRIPT_MEMBERS(FrameworkTests::ProbeListView)
{
    builder.Interface<CvListView>();
}

SCRIPT_MEMBERS(FrameworkTests::ProbeListPresenter)
{
}

SCRIPT_MEMBERS(FrameworkTests::OddFilter)
{
    builder.Interface<Corvane::Collections::Filter>();
}

namespace FrameworkTests
{
namespace
{
class ListPresenterTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        g_ListReport.clear();
        Frames(2);
    }
    void TearDown() override
    {
        // The base goes first, so whatever is reported while the screens come down is emptied as
        // well.
        ScreensTest::TearDown();
        g_ListReport.clear();
    }

    // Returns a list that is not yet bound: the view is added before the presenter, and the models
    // are filled in before the caller starts it with ResetBindGo.
    ProbeListPresenter* List(int count)
    {
        auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("List"));
        object->AddComponent<ProbeListView>();
        auto* list = object->AddComponent<ProbeListPresenter>();
        for (int i = 0; i < count; ++i)
        {
            auto* model = ScriptNew<ProbeItemModel>();
            model->value = i;
            list->models.push_back(model);
        }
        return list;
    }
    static std::vector<int32_t> Values(ProbeListPresenter* list)
    {
        std::vector<int32_t> values;
        for (GenericPresenter* item : list->m_itemPresenters)
            values.push_back(static_cast<ProbeItemModel*>(item->get_Model())->value);
        return values;
    }
};

TEST_F(ListPresenterTest, ALongListIsCreatedInBatchesOfElevenAfterTwoBatchesInTheCall)
{
    ProbeListPresenter* list = List(40);
    static_cast<Presenter*>(list)->ResetBindGo();
    // Two batches of 11 are made inside the call, then one a frame: 22, 33, and the last 7 bring
    // it to 40.
    EXPECT_EQ(list->get_NumItemsPresented(), 22);
    EXPECT_EQ(g_ListReport, (std::vector<std::string>{"ClearList(true)"}));
    Frame();
    EXPECT_EQ(list->get_NumItemsPresented(), 33);
    Frame();
    EXPECT_EQ(list->get_NumItemsPresented(), 40);
    Frames(2);
    EXPECT_EQ(g_ListReport, (std::vector<std::string>{"ClearList(true)", "complete 40"}));
    EXPECT_EQ(Values(list).back(), 39);
    EXPECT_TRUE(list->ListView()->get_UIList()->get_ControlEnabled());

    // Unbound during the spread: the coroutine stops and the items made so far are cleared.
    g_ListReport.clear();
    ProbeListPresenter* stopped = List(40);
    static_cast<Presenter*>(stopped)->ResetBindGo();
    static_cast<Presenter*>(stopped)->Unbind();
    EXPECT_EQ(stopped->get_NumItemsPresented(), 0);
    // Counts the entries that begin with unbind; 22 is the number of items made in the call,
    // before Unbind stopped the rest.
    EXPECT_EQ(std::count_if(g_ListReport.begin(), g_ListReport.end(),
                            [](const std::string& e) { return e.rfind("unbind", 0) == 0; }),
              22);
    // Frames in which a coroutine still running would add the next batch.
    Frames(2);
    EXPECT_EQ(stopped->get_NumItemsPresented(), 0);
    EXPECT_EQ(stopped->ListView()->get_ItemCount(), 0);

    // A list that fits in the first batch, up to and including 11, completes inside the call with
    // no frame run.
    for (int count : {10, 11})
    {
        g_ListReport.clear();
        ProbeListPresenter* shorter = List(count);
        static_cast<Presenter*>(shorter)->ResetBindGo();
        EXPECT_EQ(g_ListReport, (std::vector<std::string>{"ClearList(true)", "complete " + std::to_string(count)})) << count;
    }
}

TEST_F(ListPresenterTest, ClearingUnbindsLastFirstAroundTheViewsClearAsConfigured)
{
    ProbeListPresenter* list = List(3);
    static_cast<Presenter*>(list)->ResetBindGo();
    g_ListReport.clear();
    list->ClearItems();
    // Items unbind from the last to the first, and only then does the view destroy its objects.
    EXPECT_EQ(g_ListReport, (std::vector<std::string>{"unbind 2", "unbind 1", "unbind 0", "ClearList(true)"}));

    list->m_destroyListItemsOnClear = false;
    // Fills the list again, as ClearItems left it empty.
    static_cast<Presenter*>(list)->Go();
    g_ListReport.clear();
    static_cast<Presenter*>(list)->Unbind();
    // With m_destroyListItemsOnClear off, the view is cleared first and keeps its items, and the
    // unbinding follows, still last to first.
    EXPECT_EQ(g_ListReport, (std::vector<std::string>{"ClearList(false)", "unbind 2", "unbind 1", "unbind 0"}));
    EXPECT_FALSE(list->ListView()->get_UIList()->get_ControlEnabled());
}

TEST_F(ListPresenterTest, SortingAndFilteringRedrawAtOnce)
{
    ProbeListPresenter* list = List(5);
    static_cast<Presenter*>(list)->ResetBindGo();
    // A positive result puts y before x: for x = 1 and y = 4 it gives 3, so 4 comes first and the
    // list runs downwards.
    list->SortList(CvCallback::Make(+[](const CvCallback&, ScriptObject* x, ScriptObject* y) {
        return static_cast<ProbeItemModel*>(y)->value - static_cast<ProbeItemModel*>(x)->value;
    }));
    EXPECT_EQ(Values(list), (std::vector<int32_t>{4, 3, 2, 1, 0}));
    list->FilterList(ScriptNew<OddFilter>());
    // The sort outlasts the filter: 4, 3, 2, 1, 0 leaves 3, 1 and not 1, 3.
    EXPECT_EQ(Values(list), (std::vector<int32_t>{3, 1}));
    list->ClearFilter();
    EXPECT_EQ(Values(list).size(), 5u);
    // A list emptied by its filter completes at once.
    list->models.erase(list->models.begin() + 1);
    // The first erase has moved the rest down one place: from 0, 1, 2, 3, 4 it left 0, 2, 3, 4, so
    // index 2 is now the 3 and no odd value remains.
    list->models.erase(list->models.begin() + 2);
    g_ListReport.clear();
    list->FilterList(ScriptNew<OddFilter>());
    EXPECT_EQ(g_ListReport.back(), "complete 0");
}

TEST_F(ListPresenterTest, ASortChosenWhileALongListIsStillBeingMadeShowsEachModelOnceInTheNewOrder)
{
    ProbeListPresenter* list = List(40);
    static_cast<Presenter*>(list)->ResetBindGo();
    // The sort has to come with 18 models still to be made; a finished list would not exercise
    // this case, hence the assert.
    ASSERT_EQ(list->get_NumItemsPresented(), 22);
    list->SortList(CvCallback::Make(+[](const CvCallback&, ScriptObject* x, ScriptObject* y) {
        return static_cast<ProbeItemModel*>(y)->value - static_cast<ProbeItemModel*>(x)->value;
    }));
    Frames(4);
    std::vector<int32_t> descending(40);
    // Filling through reverse iterators puts 0 in the last place and 39 in the first.
    std::iota(descending.rbegin(), descending.rend(), 0);
    EXPECT_EQ(Values(list), descending);
    EXPECT_EQ(std::count(g_ListReport.begin(), g_ListReport.end(), "complete 40"), 1)
        << "only the redrawn list completes";
}

TEST_F(ListPresenterTest, AComparerThatIsNotAStrictOrderStillShowsEveryModelOnce)
{
    using Compare = int32_t (*)(const CvCallback&, ScriptObject*, ScriptObject*);
    // Every model of the list compares equal under the first (values 0 to 39 all divide to 0).
    const Compare comparers[] = {
        +[](const CvCallback&, ScriptObject* x, ScriptObject* y) {
            // With both quotients 0 the test reads 0 <= 0, so the answer is -1 for x against y and
            // also for y against x, which contradicts itself as an order.
            return static_cast<ProbeItemModel*>(x)->value / 100 <= static_cast<ProbeItemModel*>(y)->value / 100 ? -1
                                                                                                                 : 1;
        },
        +[](const CvCallback&, ScriptObject*, ScriptObject*) { return -1; },
    };
    for (Compare compare : comparers)
    {
        ProbeListPresenter* list = List(40);
        static_cast<Presenter*>(list)->ResetBindGo();
        // Lets all 40 be made first, so here the sort meets a finished list.
        Frames(3);
        list->SortList(CvCallback::Make(compare));
        Frames(3);
        std::vector<int32_t> values = Values(list);
        // The resulting order is left open; once sorted, the values show whether a model was lost
        // or shown twice.
        std::sort(values.begin(), values.end());
        std::vector<int32_t> expected(40);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(values, expected);
        static_cast<Presenter*>(list)->Unbind();
    }
}
}
}
