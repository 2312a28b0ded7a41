/*
 * Runs one drag-and-drop cycle of an interface item. OnDragStart, or Update for a held press,
 * calls StartDragging, which passes either the item itself or a fresh clone to OnDragDropStart.
 * There the touch is claimed and the old parent and layouts are noted; OnDrag then moves the item
 * for that touch alone, and OnDragEnd or StopDragging leads to OnDragDropRelease, which settles
 * the parent. mDragging keeps a drag from stopping twice, mTouchID ties it to one touch, and the
 * static drag root is shared by the items.
 */
#include "Kits/InterfaceToolkit/Scrolling/UIDragDropItem.h"

#include <cmath>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "Kits/InterfaceToolkit/Tweens/SpringPosition.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/YieldInstructions.h"
#include "ScriptEngine/Physics2D.h"

using RevazErevav::Object;
using RevazErevav::Vector3;

// Waits for the end of the frame once, then enables the item's drag-scroll-view if it still exists.
class UIDragDropItemEnable : public ScriptObject
{
    SCRIPT_CLASS(UIDragDropItemEnable, ScriptObject, kInterfaceToolkitAssemblyName, "",
                 "UIDragDropItem/<EnableDragScrollView>")
public:
    // Written as a state machine: the first call hands out the wait and returns true, the second
    // does the enabling and returns false. State 2 makes any later call return false without
    // touching the target.
    bool MoveNext()
    {
        if (state == 0)
        {
            state = 1;
            current = ScriptNew<RevazErevav::WaitForEndOfFrame>();
            return true;
        }
        current = nullptr;
        if (state == 1)
        {
            state = 2;
            if (target)
                target->set_enabled(true);
        }
        return false;
    }
    ScriptObject* get_Current() { return current; }

    RevazErevav::ObjectRef<UIDragScrollView> target;
    ScriptObject* current = nullptr;
    int32_t state = 0;
};

// kNoTouch in mTouchID means that no drag holds the item; OnDragStart refuses to begin unless it
// finds that value.
UIDragDropItem::UIDragDropItem()
    : restriction(Restriction::None), cloneOnDrag(false), pressAndHoldDelay(1.0f), mTouchID(kNoTouch),
      mDragStartTime(0.0f), mPressed(false), mDragging(false)
{
}

// Each lookup is turned into a plain nullptr when the engine reports no live component, so later
// code can test the references directly. StartDragging also calls this by hand on a clone, so it
// must stay harmless when run twice.
void UIDragDropItem::Start()
{
    mTrans = get_transform();
    RevazErevav::Collider* col = GetComponent<RevazErevav::Collider>();
    mCollider = Object::op_Implicit(col) ? col : nullptr;
    RevazErevav::Collider2D* col2d = GetComponent<RevazErevav::Collider2D>();
    mCollider2D = Object::op_Implicit(col2d) ? col2d : nullptr;
    UIButton* button = GetComponent<UIButton>();
    mButton = Object::op_Implicit(button) ? button : nullptr;
    UIDragScrollView* dsv = GetComponent<UIDragScrollView>();
    mDragScrollView = Object::op_Implicit(dsv) ? dsv : nullptr;
}

void UIDragDropItem::OnPress(bool isPressed)
{
    if (isPressed)
    {
        mPressed = true;
        // Holds the deadline rather than the moment of the press: pressed at 10.0 with a delay of
        // 1.0, the drag may start in the first frame whose time is above 11.0.
        mDragStartTime = RealTime::get_time() + pressAndHoldDelay;
    }
    else
        mPressed = false;
}

void UIDragDropItem::Update()
{
    if (restriction == Restriction::PressAndHold && mPressed && !mDragging && mDragStartTime < RealTime::get_time())
        StartDragging();
}

void UIDragDropItem::OnDragStart()
{
    if (!get_enabled() || mTouchID != kNoTouch)
        return;
    if (restriction != Restriction::None)
    {
        // A held press is started by Update, and without a current touch there is no movement to
        // judge a direction by.
        if (restriction == Restriction::PressAndHold || UICamera::currentTouch == nullptr)
            return;
        const RevazErevav::Vector2 delta = UICamera::currentTouch->totalDelta;
        // Only a clearly wrong direction is refused: a total movement of (3, 5) fails the
        // horizontal rule, while (5, 5) passes both the horizontal and the vertical one.
        if (restriction == Restriction::Horizontal && std::fabs(delta.x) < std::fabs(delta.y))
            return;
        if (restriction == Restriction::Vertical && std::fabs(delta.x) > std::fabs(delta.y))
            return;
    }
    StartDragging();
}

void UIDragDropItem::StartDragging()
{
    if (mDragging)
        return;
    if (!cloneOnDrag)
    {
        mDragging = true;
        OnDragDropStart();
        return;
    }
    Transform* t = get_transform();
    GameObject* clone = RIRITools::AddChild(t->get_parent()->get_gameObject(), get_gameObject());
    Transform* ct = clone->get_transform();
    ct->set_localPosition(t->get_localPosition());
    ct->set_localRotation(t->get_localRotation());
    ct->set_localScale(t->get_localScale());
    UIButtonColor* bc = clone->GetComponent<UIButtonColor>();
    UIButtonColor* own = GetComponent<UIButtonColor>();
    if (Object::op_Implicit(bc) && Object::op_Implicit(own))
        bc->set_defaultColor(own->get_defaultColor());
    // The touch carries the clone from here on. The source's own mDragging stays false, so its
    // OnDrag ignores movement.
    if (UICamera::currentTouch != nullptr)
        UICamera::currentTouch->dragged = clone;
    UIDragDropItem* item = clone->GetComponent<UIDragDropItem>();
    if (Object::op_Implicit(item))
    {
        item->mDragging = true;
        // The engine would call Start on the clone only later, but OnDragDropStart already needs
        // mTrans and the other cached references.
        item->Start();
        item->OnDragDropStart();
    }
}

// Switches just the first one present of button, 3D collider and 2D collider. A disabled collider
// is not hit by physics raycasts, so the surface below a dragged item can be found.
void UIDragDropItem::SetInputEnabled(bool enabled)
{
    if (mButton)
        mButton->set_isEnabled(enabled);
    else if (mCollider)
        mCollider->set_enabled(enabled);
    else if (mCollider2D)
        mCollider2D->set_enabled(enabled);
}

// Called with the old parent on pick-up and the final parent on release, so the same two fields
// name first the layouts being left and then those being entered.
void UIDragDropItem::FindLayouts(Transform* parent)
{
    mGrid = RIRITools::FindInParents<UIGrid>(parent);
    mTable = RIRITools::FindInParents<UITable>(parent);
}

void UIDragDropItem::OnDragDropStart()
{
    if (mDragScrollView)
        mDragScrollView->set_enabled(false);
    SetInputEnabled(false);
    mTouchID = UICamera::currentTouchID;
    // Parent, root and layouts must be read before the move under the drag root, after which the
    // old hierarchy can no longer be reached from the item.
    Transform* parent = mTrans->get_parent();
    mParent = parent;
    mRoot = RIRITools::FindInParents<UIRoot>(parent);
    FindLayouts(parent);
    if (UIDragDropRoot::root)
        mTrans->set_parent(UIDragDropRoot::root.Get());
    Vector3 pos = mTrans->get_localPosition();
    pos.z = 0.0f;
    mTrans->set_localPosition(pos);
    // A running tween or spring would keep writing the position and fight the drag.
    TweenPosition* tp = GetComponent<TweenPosition>();
    if (Object::op_Implicit(tp))
        tp->set_enabled(false);
    SpringPosition* sp = GetComponent<SpringPosition>();
    if (Object::op_Implicit(sp))
        sp->set_enabled(false);
    RIRITools::MarkParentAsChanged(get_gameObject());
    // Asked for after the reparenting, so that a layout no longer counts an item that has moved to
    // the drag root.
    if (mTable)
        mTable->set_repositionNow(true);
    if (mGrid)
        mGrid->set_repositionNow(true);
}

void UIDragDropItem::OnDrag(RevazErevav::Vector2 delta)
{
    if (!mDragging || !get_enabled() || mTouchID != UICamera::currentTouchID)
        return;
    // Without an interface root above it the delta is taken as it is.
    const float scale = mRoot ? mRoot->get_vaderSizeAdjustment() : 1.0f;
    // The move handler gets a delta already in interface units: 10 pixels at an adjustment of 1.5
    // arrive as 15.
    OnDragDropMove(delta * scale);
}

void UIDragDropItem::OnDragDropMove(RevazErevav::Vector2 delta)
{
    Vector3 pos = mTrans->get_localPosition();
    pos.x += delta.x;
    pos.y += delta.y;
    mTrans->set_localPosition(pos);
}

void UIDragDropItem::OnDragEnd()
{
    if (!get_enabled() || mTouchID != UICamera::currentTouchID)
        return;
    StopDragging(UICamera::hoveredObject ? UICamera::hoveredObject.Get() : nullptr);
}

void UIDragDropItem::StopDragging(GameObject* go)
{
    if (!mDragging)
        return;
    // Cleared before the release handler runs, so a nested call from an override returns at once.
    mDragging = false;
    OnDragDropRelease(go);
}

void UIDragDropItem::OnDragDropRelease(GameObject* surface)
{
    // A dragged copy is thrown away wherever it lands, without reparenting or OnDragDropEnd; a
    // subclass that wants to use the drop must override this method.
    if (cloneOnDrag)
    {
        RIRITools::Destroy(get_gameObject());
        return;
    }
    mTouchID = kNoTouch;
    SetInputEnabled(true);
    // The surface may be a child of the container, hence the search up through its parents.
    UIDragDropContainer* container =
        surface != nullptr && Object::op_Implicit(surface) ? RIRITools::FindInParents<UIDragDropContainer>(surface) : nullptr;
    Transform* target = nullptr;
    if (Object::op_Implicit(container))
    {
        target = container->reparentTarget ? container->reparentTarget.Get() : container->get_transform();
        // A container that travels inside the item itself is under the finger at every drop; the
        // hierarchy cannot take the item below its own child, so it goes back as if dropped on
        // nothing rather than stay under the drag root.
        if (RIRITools::IsChild(mTrans.Get(), target))
            target = nullptr;
    }
    if (target != nullptr)
    {
        mTrans->set_parent(target);
        Vector3 pos = mTrans->get_localPosition();
        pos.z = 0.0f;
        mTrans->set_localPosition(pos);
    }
    else if (mParent)
        mTrans->set_parent(mParent.Get());
    // Read back from the hierarchy because the item may have gone to a container, gone home or
    // stayed put. The result is the home for the next drag.
    Transform* parent = mTrans->get_parent();
    mParent = parent;
    FindLayouts(parent);
    // Put off to the end of the frame, so the scroll view stays out of the frame that handles the
    // drop.
    if (mDragScrollView)
        StartCoroutine(EnableDragScrollView());
    RIRITools::MarkParentAsChanged(get_gameObject());
    if (mTable)
        mTable->set_repositionNow(true);
    if (mGrid)
        mGrid->set_repositionNow(true);
    // Comes last, so overrides see the final parent and layouts.
    OnDragDropEnd();
}

// Only builds the routine; nothing is enabled until StartCoroutine advances it.
ScriptObject* UIDragDropItem::EnableDragScrollView()
{
    auto* routine = ScriptNew<UIDragDropItemEnable>();
    routine->target = mDragScrollView;
    return routine;
}

// A drop before this has run still works, as the release code falls back to the container's own
// transform.
void UIDragDropContainer::Start()
{
    if (!reparentTarget)
        reparentTarget = get_transform();
}

void UIDragDropRoot::OnEnable()
{
    root = get_transform();
}

void UIDragDropRoot::OnDisable()
{
    // Only the current root clears the field. If A and then B were enabled, disabling A leaves B
    // in place, while disabling B leaves no root rather than A.
    if (root && root.Get()->GetInstanceID() == get_transform()->GetInstanceID())
        root = nullptr;
}

SCRIPT_MEMBERS(UIDragDropItemEnable)
{
    // The engine drives a coroutine through this interface.
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(target).NotSerialized();
    SCRIPT_FIELD(current).NotSerialized();
    SCRIPT_FIELD(state).NotSerialized();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_ENUM_MEMBERS(UIDragDropItem::Restriction)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
    SCRIPT_ENUM_MEMBER(PressAndHold);
}

// Only the three settings are serialized; the rest is per-drag state or references that Start and
// the drag look up again.
SCRIPT_MEMBERS(UIDragDropItem)
{
    SCRIPT_FIELD(restriction);
    SCRIPT_FIELD(cloneOnDrag);
    SCRIPT_FIELD(pressAndHoldDelay);
    SCRIPT_FIELD(mTrans).Protected().NotSerialized();
    SCRIPT_FIELD(mParent).Protected().NotSerialized();
    SCRIPT_FIELD(mCollider).Protected().NotSerialized();
    SCRIPT_FIELD(mCollider2D).Protected().NotSerialized();
    SCRIPT_FIELD(mButton).Protected().NotSerialized();
    SCRIPT_FIELD(mRoot).Protected().NotSerialized();
    SCRIPT_FIELD(mGrid).Protected().NotSerialized();
    SCRIPT_FIELD(mTable).Protected().NotSerialized();
    SCRIPT_FIELD(mTouchID).Protected().NotSerialized();
    SCRIPT_FIELD(mDragStartTime).Protected().NotSerialized();
    SCRIPT_FIELD(mDragScrollView).Protected().NotSerialized();
    SCRIPT_FIELD(mPressed).Protected().NotSerialized();
    SCRIPT_FIELD(mDragging).Protected().NotSerialized();
    SCRIPT_METHOD(get_isDragging);
    SCRIPT_METHOD(Start).Virtual();
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(Update).Virtual();
    SCRIPT_METHOD(OnDragStart);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnDragEnd);
    SCRIPT_METHOD(StopDragging);
    SCRIPT_METHOD(EnableDragScrollView);
    SCRIPT_METHOD(StartDragging).Virtual();
    SCRIPT_METHOD(OnDragDropStart).Virtual();
    SCRIPT_METHOD(OnDragDropMove).Virtual();
    SCRIPT_METHOD(OnDragDropRelease).Virtual();
    SCRIPT_METHOD(OnDragDropEnd).Virtual();
    SCRIPT_METHOD(SetInputEnabled).Private();
    SCRIPT_METHOD(FindLayouts).Private();
}

SCRIPT_MEMBERS(UIDragDropContainer)
{
    SCRIPT_FIELD(reparentTarget);
    SCRIPT_METHOD(Start).Virtual();
}

SCRIPT_MEMBERS(UIDragDropRoot)
{
    SCRIPT_STATIC_FIELD(root);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
