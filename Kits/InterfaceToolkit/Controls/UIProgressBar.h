// UIProgressBar: shows a value between 0 and 1 by cropping its foreground widget (its draw
// region) or by the fill amount of a filled sprite, and moves an optional thumb to the value's
// point. A value of several steps snaps to them (halves away from zero); a change of the shown
// value redraws the bar and runs its `onChange` list under the class-wide `current`. The slider
// and the scroll bar derive from it and reuse its screen-to-value conversion.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Rendering.h"

// Called by the slider when a press on it is released.
class UIProgressBarOnDragFinished : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(UIProgressBarOnDragFinished, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIProgressBar/OnDragFinished")
};

class UIProgressBar : public UIWidgetContainer
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIProgressBar, UIWidgetContainer, kInterfaceToolkitAssemblyName, "",
                                   "UIProgressBar")
public:
    using Vector2 = RevazErevav::Vector2;
    using Vector3 = RevazErevav::Vector3;
    using OnDragFinished = UIProgressBarOnDragFinished;

    enum class FillDirection : int32_t
    {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
    };

    UIProgressBar();

    // The bar whose onChange list is running; absent at every other time.
    static inline RevazErevav::ObjectRef<UIProgressBar> current;

    OnDragFinished* onDragFinished;
    RevazErevav::ObjectRef<RevazErevav::Transform> thumb;

protected:
    RevazErevav::ObjectRef<UIWidget> mBG;
    RevazErevav::ObjectRef<UIWidget> mFG;
    float mValue;
    FillDirection mFill;
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    bool mIsDirty;
    RevazErevav::ObjectRef<RevazErevav::Camera> mCam;
    float mOffset;

public:
    // 0 or 1: continuous; more: the number of positions the value snaps to (at most 20).
    int32_t numberOfSteps;
    EventDelegate::List* onChange;

    RevazErevav::Transform* get_cachedTransform();
    RevazErevav::Camera* get_cachedCamera();
    UIWidget* get_foregroundWidget() { return mFG.Get(); }
    void set_foregroundWidget(UIWidget* value);
    UIWidget* get_backgroundWidget() { return mBG.Get(); }
    void set_backgroundWidget(UIWidget* value);
    FillDirection get_fillDirection() const { return mFill; }
    void set_fillDirection(FillDirection value);
    // The stepped value.
    float get_value();
    // Clamped to 0..1 and always stored; redrawn and reported only when the stepped value changes.
    void set_value(float value);
    float get_alpha();
    // Sets the widgets' alpha and enables their colliders exactly while they can be seen.
    void set_alpha(float value);
    bool get_isHorizontal() const { return mFill == FillDirection::LeftToRight || mFill == FillDirection::RightToLeft; }
    bool get_isInverted() const { return mFill == FillDirection::RightToLeft || mFill == FillDirection::TopToBottom; }

    void Start();
    void Update();
    void OnValidate();

    // The value a screen position stands for: the point where the ray through it meets the bar's
    // plane, taken into the bar's space; the current value when the ray misses the plane.
    float ScreenToValue(Vector2 screenPos);
    virtual void ForceUpdate();

protected:
    // Converts stored data of older layouts.
    virtual void Upgrade() {}
    // Hooks input once the bar starts playing.
    virtual void OnStart() {}
    virtual float LocalToValue(Vector2 localPos);
    void SetThumbPosition(Vector3 worldPos);

    float SteppedValue(float raw) const;
    // Runs onChange under `current` unless another bar is reporting.
    void NotifyChange();
};

SCRIPT_ENUM(UIProgressBar::FillDirection, kInterfaceToolkitAssemblyName, "", "UIProgressBar/FillDirection");
