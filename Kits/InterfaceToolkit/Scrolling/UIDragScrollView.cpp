/*
 * Passes press, drag and wheel events from one object to the scroll view held in scrollView. The
 * reference comes from the inspector or from FindScrollView, and mScroll remembers the last one
 * this component knew, so a difference between the two reveals an assignment from outside. Later
 * events use whatever OnPress left in scrollView.
 */
#include "Kits/InterfaceToolkit/Scrolling/UIDragScrollView.h"

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "ScriptEngine/Attributes.h"

void UIDragScrollView::OnEnable()
{
    mTrans = get_transform();
    if (!scrollView && draggablePanel)
    {
        scrollView = draggablePanel;
        draggablePanel = nullptr;
    }
    // On the first enable mStarted is still false, so the search waits for Start.
    if (mStarted && (mAutoFind || !mScroll))
        FindScrollView();
}

void UIDragScrollView::Start()
{
    mStarted = true;
    FindScrollView();
}

// A reference set by hand that equals the nearest scroll view above also counts as found
// automatically.
void UIDragScrollView::FindScrollView()
{
    UIScrollView* sv = RIRITools::FindInParents<UIScrollView>(get_gameObject());
    if (!scrollView)
    {
        scrollView = sv;
        mAutoFind = true;
    }
    else if (scrollView == RevazErevav::ObjectRef<UIScrollView>(sv))
        mAutoFind = true;
    mScroll = scrollView;
}

void UIDragScrollView::OnPress(bool pressed)
{
    // Someone else assigned scrollView since the last event, so the search after release is turned
    // off and cannot overwrite it.
    if (mAutoFind && !(mScroll == scrollView))
    {
        mScroll = scrollView;
        mAutoFind = false;
    }
    if (scrollView && get_enabled() && RIRITools::GetActive(get_gameObject()))
    {
        scrollView->Press(pressed);
        // The current view receives its release before the reference may change.
        if (!pressed && mAutoFind)
        {
            scrollView = RIRITools::FindInParents<UIScrollView>(get_gameObject());
            mScroll = scrollView;
        }
    }
}

void UIDragScrollView::OnDrag(RevazErevav::Vector2)
{
    if (scrollView && RIRITools::GetActive(this))
        scrollView->Drag();
}

void UIDragScrollView::OnScroll(float delta)
{
    if (scrollView && RIRITools::GetActive(this))
        scrollView->Scroll(delta);
}

SCRIPT_MEMBERS(UIDragScrollView)
{
    SCRIPT_FIELD(scrollView);
    SCRIPT_FIELD(draggablePanel).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mTrans).Private().NotSerialized();
    SCRIPT_FIELD(mScroll).Private().NotSerialized();
    SCRIPT_FIELD(mAutoFind).Private().NotSerialized();
    SCRIPT_FIELD(mStarted).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnScroll);
    SCRIPT_METHOD(FindScrollView).Private();
}
