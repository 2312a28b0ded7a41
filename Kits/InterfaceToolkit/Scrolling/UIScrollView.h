// UIScrollView: drags the content of the clipping panel on its own object. A drag moves the
// object and shifts the panel's clip offset the other way, so the window stays put while the
// content slides; after release the content coasts on decaying momentum and is held inside the
// window at once or by a `SpringPanel`. Optional bars show and set the position. Input arrives
// from drag-scroll-view components on the content through `Press`, `Drag` and `Scroll`; all of
// its motion runs on real time.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/UIProgressBar.h"
#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/WidgetPivot.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Plane.h"

class UICenterOnChild;

class UIScrollViewOnDragNotification : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(UIScrollViewOnDragNotification, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIScrollView/OnDragNotification")
};

class UIScrollView : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIScrollView, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIScrollView")
public:
    using Vector2 = RevazErevav::Vector2;
    using Vector3 = RevazErevav::Vector3;
    using Bounds = RevazErevav::Bounds;
    using OnDragNotification = UIScrollViewOnDragNotification;

    enum class Movement : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
        Unrestricted = 2,
        Custom = 3,
    };
    enum class DragEffect : int32_t
    {
        None = 0,
        Momentum = 1,
        MomentumAndSpring = 2,
    };
    enum class ShowCondition : int32_t
    {
        Always = 0,
        OnlyIfNeeded = 1,
        WhenDragging = 2,
    };

    UIScrollView();

    // The enabled scroll views, in the order they were enabled.
    static inline BetterList<UIScrollView*>* list = nullptr;

    Movement movement;
    DragEffect dragEffect;
    bool restrictWithinPanel;
    bool disableDragIfFits;
    // The first drag only starts the drag; later ones are measured from where it started.
    bool smoothDragStart;
    // Halves a drag past the window's edge (with momentum and spring only).
    bool iOSDragEmulation;
    float scrollWheelFactor;
    float momentumAmount;
    RevazErevav::ObjectRef<UIProgressBar> horizontalScrollBar;
    RevazErevav::ObjectRef<UIProgressBar> verticalScrollBar;
    ShowCondition showScrollBars;
    Vector2 customMovement;
    UIWidgetPivot contentPivot;
    OnDragNotification* onDragStarted;
    OnDragNotification* onDragFinished;
    OnDragNotification* onMomentumMove;
    OnDragNotification* onStoppedMoving;

protected:
    // The older axis mask and reset position, converted at the first Awake.
    Vector3 scale;
    Vector2 relativePositionOnReset;
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    RevazErevav::ObjectRef<UIPanel> mPanel;
    RevazErevav::Plane mPlane;
    Vector3 mLastPos;
    bool mPressed;
    Vector3 mMomentum;
    float mScroll;
    Bounds mBounds;
    bool mCalculatedBounds;
    bool mShouldMove;
    bool mIgnoreCallbacks;
    int32_t mDragID;
    Vector2 mDragStartOffset;
    bool mDragStarted;

public:
    // The centring component that ends a coast; set by that component.
    RevazErevav::ObjectRef<UICenterOnChild> centerOnChild;

    UIPanel* get_panel() { return mPanel ? mPanel.Get() : nullptr; }
    bool get_isDragging() const { return mPressed && mDragStarted; }
    // The widgets under the transform, relative to it; cached until invalidated.
    virtual Bounds get_bounds();
    bool get_canMoveHorizontally() const;
    bool get_canMoveVertically() const;
    virtual bool get_shouldMoveHorizontally();
    virtual bool get_shouldMoveVertically();
    Vector3 get_currentMomentum() const { return mMomentum; }
    // Momentum set from outside is carried out.
    void set_currentMomentum(Vector3 value);

    void Awake();
    void OnEnable();
    void OnDisable();
    void LateUpdate();

    bool RestrictWithinBounds(bool instant);
    // Pulls the content back into the window on the given axes; true when it corrected anything.
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    void DisableSpring();
    void UpdateScrollbars();
    virtual void UpdateScrollbars(bool recalculateBounds);
    // Places the content at a fraction 0..1 of its travel on each axis (0, 0: left and top).
    virtual void SetDragAmount(float x, float y, bool updateScrollbars);
    void InvalidateBounds() { mCalculatedBounds = false; }
    void ResetPosition();
    void UpdatePosition();
    void OnScrollBar();
    virtual void MoveRelative(Vector3 relative);
    void MoveAbsolute(Vector3 absolute);
    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);

protected:
    virtual bool get_shouldMove();
    void UpdateScrollbars(UIProgressBar* slider, float contentMin, float contentMax, float contentSize,
                          float viewSize, bool inverted);

private:
    // Fetches the transform and the panel when missing; true when there is a panel.
    bool HasPanel();
    void Notify(OnDragNotification* notification);
    void FadeBar(UIProgressBar* bar, bool shown, float dt);
};

SCRIPT_ENUM(UIScrollView::Movement, kInterfaceToolkitAssemblyName, "", "UIScrollView/Movement");
SCRIPT_ENUM(UIScrollView::DragEffect, kInterfaceToolkitAssemblyName, "", "UIScrollView/DragEffect");
SCRIPT_ENUM(UIScrollView::ShowCondition, kInterfaceToolkitAssemblyName, "", "UIScrollView/ShowCondition");
