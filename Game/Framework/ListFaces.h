// The contracts of lists: an item, a list control, the view of a list presenter (which makes and
// clears its item views), and a filter of item models.
//
// Holds CvUIListItem, CvUIList, CvListView and Filter.
#pragma once

#include "Game/Framework/View.h"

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
