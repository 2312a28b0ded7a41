/*
 * Copies values that an animation writes into the widget and panel setters of the same object.
 * OnEnable looks the targets up and pushes at once, so the first values do not wait for a late
 * update; LateUpdate then repeats the push. The targets are looked up only in OnEnable, so a
 * widget added later is not picked up until the component is enabled again.
 */
#include "Kits/InterfaceToolkit/Tweens/AnimatedProperties.h"

#include "ScriptEngine/Mathf.h"

using RevazErevav::Object;

namespace
{
// Turns a component that fails the engine's own object test into a plain nullptr.
template <class T>
T* Own(RevazErevav::Component* self)
{
    T* c = self->GetComponent<T>();
    return Object::op_Implicit(c) ? c : nullptr;
}
}

AnimatedAlpha::AnimatedAlpha() : alpha(1.0f)
{
}

void AnimatedAlpha::OnEnable()
{
    mWidget = Own<UIWidget>(this);
    mPanel = Own<UIPanel>(this);
    LateUpdate();
}

void AnimatedAlpha::LateUpdate()
{
    if (mWidget)
        mWidget->set_alpha(alpha);
    if (mPanel)
        mPanel->set_alpha(alpha);
}

AnimatedColor::AnimatedColor() : color(RevazErevav::Color::get_white())
{
}

void AnimatedColor::OnEnable()
{
    mWidget = Own<UIWidget>(this);
    LateUpdate();
}

void AnimatedColor::LateUpdate()
{
    if (mWidget)
        mWidget->set_color(color);
}

AnimatedWidget::AnimatedWidget() : width(1.0f), height(1.0f)
{
}

void AnimatedWidget::OnEnable()
{
    mWidget = Own<UIWidget>(this);
    LateUpdate();
}

void AnimatedWidget::LateUpdate()
{
    if (!mWidget)
        return;
    // The fields keep their fraction and only the written size is rounded, so a width of 99.6 is
    // shown as 100 and no rounding error builds up.
    mWidget->set_width(RevazErevav::Mathf::RoundToInt(width));
    mWidget->set_height(RevazErevav::Mathf::RoundToInt(height));
}

SCRIPT_MEMBERS(AnimatedAlpha)
{
    SCRIPT_FIELD(alpha);
    SCRIPT_FIELD(mWidget).Private().NotSerialized();
    SCRIPT_FIELD(mPanel).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(LateUpdate);
}

SCRIPT_MEMBERS(AnimatedColor)
{
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(mWidget).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(LateUpdate);
}

SCRIPT_MEMBERS(AnimatedWidget)
{
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(mWidget).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(LateUpdate);
}
