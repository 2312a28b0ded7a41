#include "Game/Framework/ListPresenter.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/ListFaces.h"
#include "Game/Framework/ListPresenterItems.h"

#include <algorithm>
#include <cstddef>
#include <mutex>

#include "Game/Framework/GenericPresenter.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/View.h"
#include "ScriptEngine/YieldInstructions.h"

namespace
{
// Adds max + 1 items per frame, waiting for the end of the frame after each batch.
bool SpreadListStep(FrameworkRoutine& routine)
{
    auto* presenter = static_cast<ListPresenter*>(routine.self);
    auto* list = static_cast<ListPresenterItems*>(routine.argument);
    // A redraw, or a newer creation, took the list over: this one would add its old models to it.
    if (presenter->m_spreadCreation != list)
        return false;
    const int32_t max = presenter->get_MaxAddItemsPerFrame();
    int32_t addedThisFrame = 0;
    for (int32_t& ix = list->startIx; ix < static_cast<int32_t>(list->items.size());)
    {
        presenter->AddViewItemToList(list->items[ix++]);
        if (addedThisFrame++ >= max)
            return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    }
    presenter->AfterCreateListComplete();
    return false;
}

// A script's comparer need not be a strict order (x <= y ? -1 : 1 on equal models, or one that
// always answers -1), and std::sort with such a comparer may run past the list's ends. This merge
// sort compares only the pairs its own counters pick, so any comparer leaves every model in the
// list exactly once; a consistent one gets the order it asks for, equal models in list order.
void SortModels(ListModels& models, CvCallback* sort)
{
    const std::size_t count = models.size();
    ListModels merged(count);
    for (std::size_t width = 1; width < count; width *= 2)
    {
        for (std::size_t left = 0; left < count; left += 2 * width)
        {
            const std::size_t middle = std::min(left + width, count);
            const std::size_t right = std::min(left + 2 * width, count);
            std::size_t i = left, j = middle, out = left;
            while (i < middle && j < right)
                merged[out++] = sort->Call<int32_t, ScriptObject*, ScriptObject*>(models[j], models[i]) < 0
                                    ? models[j++]
                                    : models[i++];
            while (i < middle)
                merged[out++] = models[i++];
            while (j < right)
                merged[out++] = models[j++];
        }
        models.swap(merged);
    }
}
}

void ListPresenter::RedrawList()
{
    CvListView* view = ListView();
    Framework::Required(view)->Reset();
    CvUIList* control = Framework::Required(view->get_UIList());
    control->set_ControlEnabled(true);
    if (!m_overrideUIManagerDragThreshold)
        control->ResetDragThreshold();
    ListModels models = get_ItemModelList();
    if (Corvane::Collections::Filter* filter = get_ActiveFilter())
    {
        ListModels accepted;
        for (ScriptObject* model : models)
            if (filter->Accept(model))
                accepted.push_back(model);
        models = accepted;
    }
    if (CvCallback* sort = get_ActiveSort())
        SortModels(models, sort);
    m_spreadCreation = nullptr;
    ClearItems();
    CreateList(models);
}

void ListPresenter::ClearItems()
{
    std::lock_guard<std::recursive_mutex> lock(m_itemsLock);
    CvListView* view = HasView() ? FrameworkInterfaceOf<CvListView>(m_view) : nullptr;
    if (view != nullptr && !m_destroyListItemsOnClear)
        view->ClearList(false);
    while (!m_itemPresenters.empty())
    {
        GenericPresenter* item = m_itemPresenters.back();
        m_itemPresenters.pop_back();
        item->Unbind();
    }
    if (view != nullptr && m_destroyListItemsOnClear)
        view->ClearList(true);
}

// The first batch is max + 1 items. A list that fills the batch exactly still hands the rest
// (nothing) to the spreading coroutine, which then completes as it starts.
void ListPresenter::CreateList(const ListModels& items)
{
    const int32_t max = get_MaxAddItemsPerFrame();
    const int32_t count = static_cast<int32_t>(items.size());
    for (int32_t ix = 0; ix < count; ++ix)
    {
        AddViewItemToList(items[ix]);
        if (ix == max)
        {
            StartCoroutine(SpreadCreateListOverFrames(items, ix + 1));
            return;
        }
    }
    AfterCreateListComplete();
}

int32_t ListPresenter::get_NextAddItemPosition()
{
    return Framework::Required(ListView())->get_ItemCount();
}

void ListPresenter::Reset()
{
    StopAllCoroutines();
    MBGenericViewComponentPresenter::Reset();
    if (m_sort == nullptr)
        m_sort = get_DefaultSort();
}

void ListPresenter::DoBind()
{
    static_cast<Presenter*>(this)->Reset();
    MBGenericViewComponentPresenter::DoBind();
}

void ListPresenter::DoUnbind()
{
    static_cast<Presenter*>(this)->Reset();
    ClearItems();
    if (CvListView* view = ListView())
        Framework::Required(view->get_UIList())->set_ControlEnabled(false);
    MBGenericPresenter::DoUnbind();
}

void ListPresenter::SortList(CvCallback* sort)
{
    m_sort = sort;
    static_cast<Presenter*>(this)->Go();
}

void ListPresenter::FilterList(Corvane::Collections::Filter* f)
{
    m_filter = f;
    static_cast<Presenter*>(this)->Go();
}

ScriptObject* ListPresenter::SpreadCreateListOverFrames(const ListModels& items, int32_t startIx)
{
    auto* list = ScriptNew<ListPresenterItems>();
    list->items = items;
    list->startIx = startIx;
    m_spreadCreation = list;
    return FrameworkRoutine::Make(&SpreadListStep, this, list);
}

GenericPresenter* ListPresenter::AddViewItemToList(ScriptObject* item)
{
    std::lock_guard<std::recursive_mutex> lock(m_itemsLock);
    View* itemView = Framework::Required(ListView()->AddItem(get_NextAddItemPosition()));
    itemView->Reset();
    Presenter* found = itemView->get_Presenter();
    auto* presenter = found != nullptr && ScriptRuntime::ObjectViewAs(FrameworkObjectOf(found), ItemPresenterType())
                          ? FrameworkInterfaceOf<GenericPresenter>(FrameworkObjectOf(found))
                          : nullptr;
    Framework::Required(presenter)->Reset();
    presenter->set_Model(item);
    presenter->Bind();
    presenter->Go();
    m_itemPresenters.push_back(presenter);
    return presenter;
}

SCRIPT_MEMBERS(ListPresenter)
{
    builder.Abstract();
    SCRIPT_FIELD(m_destroyListItemsOnClear);
    SCRIPT_FIELD(m_overrideUIManagerDragThreshold);
}
