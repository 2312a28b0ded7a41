/*
 * Picks the active child nearest to the centre of a scroll view's panel and starts a SpringPanel
 * that brings it there. Recenter does the picking at start, on enabling and after a drag; until it
 * has found the scroll view it also searches for it and hooks up the drag notifications. It ends
 * in the two-argument CenterOn, which records the centred object, starts the spring and reports
 * through onCenter. A click handler takes the same route, or starts the panel's spring itself when
 * it finds no centring component.
 */
#include "Kits/InterfaceToolkit/Scrolling/UICenterOnChild.h"

#include <cmath>
#include <cstring>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "ScriptEngine/Debug.h"

using RevazErevav::GameObject;
using RevazErevav::Object;
using RevazErevav::Transform;
using RevazErevav::Vector3;

namespace
{
// Takes the first method whose name matches, without comparing parameters, and returns null when
// none does.
template <class D>
D* Handler(ScriptObject* target, ScriptClass* klass, const char* name)
{
    for (int i = 0, count = ScriptRuntime::ClassGetMethodCount(klass); i < count; ++i)
    {
        const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::strcmp(ScriptRuntime::MethodGetName(method), name) == 0)
            return ScriptDelegateCreate<D>(target, method);
    }
    return nullptr;
}

Vector3 PanelCenter(UIPanel* panel)
{
    // Corners 0 and 2 are opposite, so their midpoint is the centre: (0, 0) and (4, 2) give (2,
    // 1).
    ScriptArrayOf<Vector3>* corners = panel->get_worldCorners();
    return ((*corners)[2] + (*corners)[0]) * 0.5f;
}
}

UICenterOnChild::UICenterOnChild()
    : springStrength(8.0f), nextPageThreshold(0.0f), onFinished(nullptr), onCenter(nullptr)
{
}

void UICenterOnChild::Start()
{
    Recenter();
}

void UICenterOnChild::OnEnable()
{
    // Does nothing before the first Recenter has found the scroll view; that call does the hookup
    // itself.
    if (mScrollView)
    {
        mScrollView->centerOnChild = this;
        Recenter();
    }
}

void UICenterOnChild::OnDisable()
{
    if (mScrollView)
        mScrollView->centerOnChild = nullptr;
}

void UICenterOnChild::OnValidate()
{
    nextPageThreshold = std::fabs(nextPageThreshold);
}

void UICenterOnChild::OnDragFinished()
{
    // The drag handlers stay attached after OnDisable, so a disabled component has to ignore them
    // here.
    if (get_enabled())
        Recenter();
}

void UICenterOnChild::Recenter()
{
    if (!mScrollView)
    {
        mScrollView = RIRITools::FindInParents<UIScrollView>(get_gameObject());
        if (!mScrollView)
        {
            RevazErevav::Debug::LogWarning(
                ScriptRuntime::StringNewUTF8("UICenterOnChild requires UIScrollView on a parent object in order to work"),
                this);
            set_enabled(false);
            return;
        }
        UIScrollView* sv = mScrollView.Get();
        sv->centerOnChild = this;
        auto* finished = Handler<UIScrollView::OnDragNotification>(this, ScriptClassOf<UICenterOnChild>(), "OnDragFinished");
        // Assigned, not added: this replaces a handler the scroll view already had, and the same
        // goes for the bars below.
        sv->onDragFinished = finished;
        for (UIProgressBar* bar : {sv->horizontalScrollBar.Get(), sv->verticalScrollBar.Get()})
            if (bar != nullptr && Object::op_Implicit(bar))
                bar->onDragFinished =
                    Handler<UIProgressBar::OnDragFinished>(this, ScriptClassOf<UICenterOnChild>(), "OnDragFinished");
    }
    UIPanel* panel = mScrollView->get_panel();
    Transform* trans = get_transform();
    if (panel == nullptr || trans->get_childCount() == 0)
        return;
    const Vector3 center = PanelCenter(panel);
    Vector3 velocity = mScrollView->get_currentMomentum() * mScrollView->momentumAmount;
    const Vector3 moveDelta = RIRIMath::SpringDampen(velocity, 9.0f, 2.0f);
    // The picking point shifts against the momentum, towards the children about to arrive: a
    // moveDelta.x of -500 puts it 5 units right of the centre.
    const Vector3 pickingPoint = center - moveDelta * 0.01f;

    // Starts at the largest float so that the first active child is accepted. On equal distances
    // the lower index stays, and with no active child closest remains null, which makes CenterOn
    // clear the centred object.
    float min = 3.402823466e+38f;
    Transform* closest = nullptr;
    int32_t closestIndex = 0;
    for (int32_t i = 0, count = trans->get_childCount(); i < count; ++i)
    {
        Transform* t = trans->GetChild(i);
        if (!t->get_gameObject()->get_activeInHierarchy())
            continue;
        const float sqrDist = (t->get_position() - pickingPoint).get_sqrMagnitude();
        if (sqrDist < min)
        {
            min = sqrDist;
            closest = t;
            closestIndex = i;
        }
    }

    UICamera::MouseOrTouch* touch = UICamera::currentTouch;
    // Paging applies only when the nearest child is the one already centred, meaning the drag was
    // too short to bring another one closer. A threshold of 0 turns it off.
    if (nextPageThreshold > 0.0f && touch != nullptr && closest != nullptr && mCenteredObject &&
        mCenteredObject.Get()->GetInstanceID() == closest->get_gameObject()->GetInstanceID())
    {
        const RevazErevav::Vector2 total = touch->totalDelta;
        float delta;
        switch (mScrollView->movement)
        {
        case UIScrollView::Movement::Horizontal: delta = total.x; break;
        case UIScrollView::Movement::Vertical: delta = total.y; break;
        default: delta = total.get_magnitude(); break;
        }
        if (std::fabs(delta) > nextPageThreshold)
        {
            UIGrid* grid = GetComponent<UIGrid>();
            if (Object::op_Implicit(grid) && grid->sorting != UIGrid::Sorting::None)
            {
                UIGrid::TransformList* list = grid->GetChildList();
                // With a threshold of 50, a horizontal drag of 80 moves from index 3 to 2 and one
                // of -80 to index 4. At either end of the list the nearest child is kept.
                if (delta > nextPageThreshold)
                {
                    if (closestIndex > 0 && closestIndex - 1 < list->Count())
                        closest = (*list)[closestIndex - 1];
                }
                else if (closestIndex < list->Count() - 1)
                    closest = (*list)[closestIndex + 1];
            }
            else
                RevazErevav::Debug::LogWarning(
                    ScriptRuntime::StringNewUTF8("Next Page Threshold requires a sorted UIGrid in order to work properly"),
                    this);
        }
    }
    CenterOn(closest, center);
}

void UICenterOnChild::CenterOn(Transform* target, Vector3 panelCenter)
{
    UIPanel* panel = mScrollView ? mScrollView->get_panel() : nullptr;
    if (target != nullptr && Object::op_Implicit(target) && panel != nullptr)
    {
        mCenteredObject = target->get_gameObject();
        Transform* panelTrans = panel->get_cachedTransform();
        const Vector3 cp = panelTrans->InverseTransformPoint(target->get_position());
        const Vector3 cc = panelTrans->InverseTransformPoint(panelCenter);
        // How far the target lies from the centre in the panel's space. An axis set to zero below
        // keeps the panel's present position on it.
        Vector3 localOffset = cp - cc;
        if (!mScrollView->get_canMoveHorizontally())
            localOffset.x = 0.0f;
        if (!mScrollView->get_canMoveVertically())
            localOffset.y = 0.0f;
        localOffset.z = 0.0f;
        // The panel moves opposite to the offset: a target 120 right of the centre with the panel
        // at x -40 gives -160. Begin clears onFinished, so it is assigned afterwards.
        SpringPanel::Begin(panel->get_cachedGameObject(), panelTrans->get_localPosition() - localOffset, springStrength)
            ->onFinished = onFinished;
    }
    else
        mCenteredObject = nullptr;
    // Runs as the spring starts, not when it arrives, and also after a call that had no usable
    // target or panel.
    if (onCenter != nullptr)
        onCenter->Invoke(get_centeredObject());
}

void UICenterOnChild::CenterOn(Transform* target)
{
    // Without a scroll view or panel this overload returns without touching the centred object or
    // calling onCenter.
    UIPanel* panel = mScrollView ? mScrollView->get_panel() : nullptr;
    if (panel != nullptr)
        CenterOn(target, PanelCenter(panel));
}

void UICenterOnClick::OnClick()
{
    UICenterOnChild* center = RIRITools::FindInParents<UICenterOnChild>(get_gameObject());
    UIPanel* panel = RIRITools::FindInParents<UIPanel>(get_gameObject());
    if (Object::op_Implicit(center))
    {
        if (center->get_enabled())
            center->CenterOn(get_transform());
        // A disabled centring component still ends the click here, so the panel is not moved by
        // the fallback below.
        return;
    }
    if (!Object::op_Implicit(panel) || panel->get_clipping() == UIDrawCall::Clipping::None)
        return;
    UIScrollView* sv = panel->GetComponent<UIScrollView>();
    if (!Object::op_Implicit(sv))
        return;
    Transform* panelTrans = panel->get_cachedTransform();
    // This is an absolute position for the panel, not a distance: an object at (120, 30) in panel
    // space gives (-120, -30). A blocked axis therefore takes the panel's current coordinate below
    // instead of zero.
    Vector3 offset = -panelTrans->InverseTransformPoint(get_transform()->get_position());
    if (!sv->get_canMoveHorizontally())
        offset.x = panelTrans->get_localPosition().x;
    if (!sv->get_canMoveVertically())
        offset.y = panelTrans->get_localPosition().y;
    SpringPanel::Begin(panel->get_cachedGameObject(), offset, 6.0f);
}

SCRIPT_DELEGATE_MEMBERS(UICenterOnChildOnCenterCallback);

SCRIPT_MEMBERS(UICenterOnChild)
{
    SCRIPT_FIELD(springStrength);
    SCRIPT_FIELD(nextPageThreshold);
    SCRIPT_FIELD(onFinished).NotSerialized();
    SCRIPT_FIELD(onCenter).NotSerialized();
    SCRIPT_FIELD(mScrollView).Private().NotSerialized();
    SCRIPT_FIELD(mCenteredObject).Private().NotSerialized();
    SCRIPT_METHOD(get_centeredObject);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnValidate);
    // Recenter finds this method by its name as a string, so a rename must change both places.
    SCRIPT_METHOD(OnDragFinished);
    SCRIPT_METHOD(Recenter);
    // Both overloads register under one name; the casts select which is meant, and only the one
    // without a centre is left public.
    builder.Method<static_cast<void (UICenterOnChild::*)(Transform*)>(&UICenterOnChild::CenterOn)>("CenterOn");
    builder.Method<static_cast<void (UICenterOnChild::*)(Transform*, Vector3)>(&UICenterOnChild::CenterOn)>("CenterOn")
        .Private();
}

SCRIPT_MEMBERS(UICenterOnClick)
{
    SCRIPT_METHOD(OnClick);
}
