// The list presenter: filters and sorts its item models, asks its list view for one item view
// per model, hands each item's presenter its model, binds and starts it, and spreads long lists
// over several frames (max + 1 items per batch).
//
// Type-erased as the presenters: a concrete list answers ItemPresenterType and ItemModelList.
// A sort is int(const CvCallback&, ScriptObject* x, ScriptObject* y); a filter a
// Corvane::Collections::Filter.
#pragma once

#include <mutex>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/GenericPresenter.h"
#include "Game/Framework/ListFaces.h"
#include "Game/Framework/ListPresenterItems.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/ScriptVector.h"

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
    // The creation spreading over frames. A redraw clears it and a newer creation replaces it, so
    // a creation still waiting for its next frame ends there instead of adding models of a list
    // that was cleared (a sort or filter chosen while a long list is still being made).
    ListPresenterItems* m_spreadCreation = nullptr;

private:
    std::recursive_mutex m_itemsLock;
};
