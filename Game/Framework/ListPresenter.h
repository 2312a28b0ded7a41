// The list presenter: filters and sorts its item models, asks its list view for one item view
// per model, hands each item's presenter its model, binds and starts it, and spreads long lists
// over several frames (max + 1 items per batch).
//
// Type-erased as the presenters: a concrete list answers ItemPresenterType and ItemModelList.
// A sort is int(const CvCallback&, ScriptObject* x, ScriptObject* y); a filter a
// Corvane::Collections::Filter.
#pragma once

#include <mutex>

#include "Game/Framework/Presenters.h"

struct CvUIListItem
{
    SCRIPT_VIRTUAL_INTERFACE(CvUIListItem, kGameAssemblyName, "", "CvUIListItem")
public:
    virtual ~CvUIListItem() = default;
};

struct CvUIList
{
    SCRIPT_VIRTUAL_INTERFACE(CvUIList, kGameAssemblyName, "", "CvUIList")
public:
    virtual ~CvUIList() = default;
    virtual int32_t get_ItemCount() = 0;
    virtual bool get_ControlEnabled() = 0;
    virtual void set_ControlEnabled(bool value) = 0;
    virtual CvUIListItem* GetItem(int32_t position) = 0;
    virtual void ResetDragThreshold() = 0;
};

struct CvListView : virtual View
{
    SCRIPT_VIRTUAL_INTERFACE(CvListView, kGameAssemblyName, "", "CvListView")
public:
    virtual CvUIList* get_UIList() = 0;
    virtual void ClearList(bool destroyItems) = 0;
    virtual View* AddItem(int32_t position) = 0;
    virtual View* GetItem(int32_t position) = 0;
    virtual int32_t get_ItemCount() = 0;
};

namespace Corvane::Collections
{
struct Filter
{
    SCRIPT_VIRTUAL_INTERFACE(Filter, kGameAssemblyName, "Corvane.Collections", "Filter`1")
public:
    virtual ~Filter() = default;
    virtual bool Accept(ScriptObject* obj) = 0;
};
}

using ListModels = ScriptVector<ScriptObject*>;

// The models of a list being created, kept for the coroutine that spreads it.
class ListPresenterItems : public ScriptObject
{
    SCRIPT_CLASS(ListPresenterItems, ScriptObject, kGameAssemblyName, "", "ListPresenterItems")
public:
    ListModels items;
    int32_t startIx = 0;
};

class ListPresenter : public MBGenericViewComponentPresenter
{
    SCRIPT_CLASS(ListPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "", "ListPresenter`5")
public:
    static constexpr int32_t DEFAULT_MAX_ADD_ITEMS_PER_FRAME = 10;

    // The class (or interface) every item view's presenter must be.
    virtual const ScriptClass* ItemPresenterType() const { return ScriptClassOf<GenericPresenter>(); }

    virtual void RedrawList();
    virtual void AfterCreateListComplete() {}
    // The unfiltered models to show.
    virtual ListModels get_ItemModelList() = 0;
    virtual CvCallback* get_DefaultSort() { return nullptr; }
    virtual void ClearItems();
    virtual void CreateList(const ListModels& items);
    virtual int32_t get_NextAddItemPosition();
    virtual int32_t get_MaxAddItemsPerFrame() { return DEFAULT_MAX_ADD_ITEMS_PER_FRAME; }
    void Reset() override;
    void Go() override { RedrawList(); }
    void DoBind() override;
    void DoUnbind() override;

    int32_t get_NumItemsPresented() const { return static_cast<int32_t>(m_itemPresenters.size()); }
    void SortList(CvCallback* sort);
    void FilterList(Corvane::Collections::Filter* f);
    void ClearFilter() { FilterList(nullptr); }
    Corvane::Collections::Filter* get_ActiveFilter() { return m_filter; }
    void set_ActiveFilter(Corvane::Collections::Filter* value) { m_filter = value; }
    CvCallback* get_ActiveSort() { return m_sort; }
    ScriptObject* SpreadCreateListOverFrames(const ListModels& items, int32_t startIx);
    GenericPresenter* AddViewItemToList(ScriptObject* item);
    CvListView* ListView() { return FrameworkInterfaceOf<CvListView>(get_View()); }

    bool m_destroyListItemsOnClear = true;
    bool m_overrideUIManagerDragThreshold = false;
    ScriptVector<GenericPresenter*> m_itemPresenters;
    CvCallback* m_sort = nullptr;
    Corvane::Collections::Filter* m_filter = nullptr;

private:
    std::recursive_mutex m_itemsLock;
};
