// UIWrapContent: turns a few children of a scroll view's content into an endless or
// index-limited list. The children sit in one row or column at a fixed spacing; whenever the
// panel's clip offset moves, a child that drifted more than half the list's length from the
// window's centre jumps to the other end and is filled for its new index, and children well
// outside the window can be switched off. It replaces the panel's clip-move callback.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

class UIWrapContentOnInitializeItem : public ScriptDelegateOf<void(RevazErevav::GameObject*, int32_t, int32_t)>
{
    SCRIPT_CLASS(UIWrapContentOnInitializeItem, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIWrapContent/OnInitializeItem")
};

class UIWrapContent : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIWrapContent, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIWrapContent")
public:
    using Transform = RevazErevav::Transform;
    using OnInitializeItem = UIWrapContentOnInitializeItem;

    UIWrapContent();

    // Spacing of the items along the scroll axis.
    int32_t itemSize;
    bool cullContent;
    // Equal limits mean no limit.
    int32_t minIndex;
    int32_t maxIndex;
    OnInitializeItem* onInitializeItem;

protected:
    RevazErevav::ObjectRef<Transform> mTrans;
    RevazErevav::ObjectRef<UIPanel> mPanel;
    RevazErevav::ObjectRef<UIScrollView> mScroll;
    bool mHorizontal;
    bool mFirstTime;
    System::Collections::Generic::List<Transform*>* mChildren;

public:
    virtual void Start();
    // Both sorts collect the children, order them and lay them out; an editor offers them as the
    // commands "Sort Based on Scroll Movement" and "Sort Alphabetically" (there is none here).
    void SortBasedOnScrollMovement();
    void SortAlphabetically();
    void WrapContent();
    virtual void OnMove(UIPanel* panel);
    void OnValidate();

protected:
    virtual void UpdateItem(Transform* item, int32_t index);
    // The panel above and its scroll view; false (one error logged) when the list cannot wrap.
    bool CacheScrollView();
    void ResetChildPositions();

private:
    bool mReported;
};
