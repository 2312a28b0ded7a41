/*
 * Moves, turns or scales a target while this object is hovered or pressed, with one class for each
 * kind of change. All three work alike: Start records the target's rest value once, and the
 * handlers compute an absolute goal from it and hand that to TweenTo. Because goals never build on
 * the current, half-tweened value, repeated events do not add up. OnDisable sets an existing tween
 * back to the rest value and stops it.
 */
#include "Kits/InterfaceToolkit/Controls/UIButtonReactions.h"

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "Kits/InterfaceToolkit/Tweens/TweenRotation.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"

using RevazErevav::Quaternion;
using RevazErevav::Vector3;

namespace
{
// A deselection, or any selection change under the controller, counts as a hover change.
bool SelectionActsAsHover(bool isSelected)
{
    return !isSelected || UICamera::currentScheme == UICamera::ControlScheme::Controller;
}
}

// The default hover offset is zero, so only a press moves the target. From a rest position of (10,
// 5, 0) it goes to (12, 3, 0).
UIButtonOffset::UIButtonOffset()
    : hover(Vector3::get_zero()), pressed(2.0f, -2.0f, 0.0f), duration(0.2f), mPos(Vector3::get_zero()),
      mStarted(false)
{
}

void UIButtonOffset::Start()
{
    // The handlers call Start too, so it can run several times. Only the first may record the
    // position; a later one could catch the target in mid-tween and take that for its rest.
    if (mStarted)
        return;
    mStarted = true;
    if (!tweenTarget)
        tweenTarget = get_transform();
    mPos = tweenTarget->get_localPosition();
}

void UIButtonOffset::OnEnable()
{
    // On the first enabling the rest position is not recorded yet, so nothing is tweened.
    if (mStarted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonOffset::OnDisable()
{
    // Before Start, mPos is still zero and would send the target to its parent's origin.
    if (!mStarted || !tweenTarget)
        return;
    TweenPosition* tc = tweenTarget->GetComponent<TweenPosition>();
    if (RevazErevav::Object::op_Implicit(tc))
    {
        tc->set_value(mPos);
        // A tween left running would carry the target away from rest again.
        tc->set_enabled(false);
    }
}

void UIButtonOffset::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    // A press can arrive before the engine has called Start, and the goal needs mPos.
    Start();
    // Releasing goes back to the hover offset while the object is still highlighted, otherwise to
    // rest.
    if (isPressed)
        TweenTo(mPos + pressed);
    else
        TweenTo(UICamera::IsHighlighted(get_gameObject()) ? mPos + hover : mPos);
}

void UIButtonOffset::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    Start();
    TweenTo(isOver ? mPos + hover : mPos);
}

void UIButtonOffset::OnSelect(bool isSelected)
{
    if (get_enabled() && SelectionActsAsHover(isSelected))
        OnHover(isSelected);
}

void UIButtonOffset::TweenTo(Vector3 pos)
{
    TweenPosition* tween = TweenPosition::Begin(tweenTarget->get_gameObject(), duration, pos);
    // Begin may give no tween, and then there is no easing to set.
    if (tween != nullptr)
        tween->method = UITweener::Method::EaseInOut;
}

// Both angles default to zero, so the target does not visibly turn until one is set.
UIButtonRotation::UIButtonRotation()
    : hover(Vector3::get_zero()), pressed(Vector3::get_zero()), duration(0.2f), mRot(Quaternion::get_identity()),
      mStarted(false)
{
}

void UIButtonRotation::Start()
{
    // Keeps the first recorded rotation, as in UIButtonOffset::Start.
    if (mStarted)
        return;
    mStarted = true;
    if (!tweenTarget)
        tweenTarget = get_transform();
    mRot = tweenTarget->get_localRotation();
}

void UIButtonRotation::OnEnable()
{
    if (mStarted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonRotation::OnDisable()
{
    // Before Start, mRot is the identity and would wipe out the target's own rotation.
    if (!mStarted || !tweenTarget)
        return;
    TweenRotation* tc = tweenTarget->GetComponent<TweenRotation>();
    if (RevazErevav::Object::op_Implicit(tc))
    {
        tc->set_value(mRot);
        tc->set_enabled(false);
    }
}

void UIButtonRotation::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    Start();
    // The extra turn is multiplied onto the right of the rest rotation, so it is made about the
    // target's own axes. At rest 30 degrees about z, a pressed value of (0, 0, 10) gives 40
    // degrees, and pressing again gives 40 once more.
    if (isPressed)
        TweenTo(mRot * Quaternion::Euler(pressed));
    else
        TweenTo(UICamera::IsHighlighted(get_gameObject()) ? mRot * Quaternion::Euler(hover) : mRot);
}

void UIButtonRotation::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    Start();
    TweenTo(isOver ? mRot * Quaternion::Euler(hover) : mRot);
}

void UIButtonRotation::OnSelect(bool isSelected)
{
    if (get_enabled() && SelectionActsAsHover(isSelected))
        OnHover(isSelected);
}

void UIButtonRotation::TweenTo(Quaternion rot)
{
    TweenRotation* tween = TweenRotation::Begin(tweenTarget->get_gameObject(), duration, rot);
    if (tween != nullptr)
        tween->method = UITweener::Method::EaseInOut;
}

// These are factors on the rest scale, not sizes. At a rest scale of 2, hovering gives 2.2 and
// pressing 2.1, so pressing a hovered button shrinks it a little.
UIButtonScale::UIButtonScale()
    : hover(1.1f, 1.1f, 1.1f), pressed(1.05f, 1.05f, 1.05f), duration(0.2f), mScale(Vector3::get_one()),
      mStarted(false)
{
}

void UIButtonScale::Start()
{
    // Recording again during a tween would take an enlarged scale for the rest scale, and the
    // target would grow with each hover.
    if (mStarted)
        return;
    mStarted = true;
    if (!tweenTarget)
        tweenTarget = get_transform();
    mScale = tweenTarget->get_localScale();
}

void UIButtonScale::OnEnable()
{
    if (mStarted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonScale::OnDisable()
{
    // Before Start, mScale is one, which need not be the target's scale.
    if (!mStarted || !tweenTarget)
        return;
    TweenScale* tc = tweenTarget->GetComponent<TweenScale>();
    if (RevazErevav::Object::op_Implicit(tc))
    {
        tc->set_value(mScale);
        tc->set_enabled(false);
    }
}

void UIButtonScale::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    Start();
    // Multiplies axis by axis, so a target with unequal scales keeps its proportions when the
    // factors are equal.
    if (isPressed)
        TweenTo(Vector3::Scale(mScale, pressed));
    else
        TweenTo(UICamera::IsHighlighted(get_gameObject()) ? Vector3::Scale(mScale, hover) : mScale);
}

void UIButtonScale::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    Start();
    TweenTo(isOver ? Vector3::Scale(mScale, hover) : mScale);
}

void UIButtonScale::OnSelect(bool isSelected)
{
    // Selecting without the controller is ignored, so a mouse click that selects the object does
    // not enlarge it by itself.
    if (get_enabled() && SelectionActsAsHover(isSelected))
        OnHover(isSelected);
}

void UIButtonScale::TweenTo(Vector3 scale)
{
    TweenScale* tween = TweenScale::Begin(tweenTarget->get_gameObject(), duration, scale);
    if (tween != nullptr)
        tween->method = UITweener::Method::EaseInOut;
}

// One member list serves all three classes, so they must keep the same field and handler names;
// only the rest value's field differs and is passed in. A member added to one class alone cannot
// go in here.
#define TRANSFORM_REACTION_MEMBERS(Reaction, startField)                                                          \
    SCRIPT_MEMBERS(Reaction)                                                                                       \
    {                                                                                                              \
        SCRIPT_FIELD(tweenTarget);                                                                                 \
        SCRIPT_FIELD(hover);                                                                                       \
        SCRIPT_FIELD(pressed);                                                                                     \
        SCRIPT_FIELD(duration);                                                                                    \
        SCRIPT_FIELD(startField).Private().NotSerialized();                                                        \
        SCRIPT_FIELD(mStarted).Private().NotSerialized();                                                          \
        SCRIPT_METHOD(Start);                                                                                      \
        SCRIPT_METHOD(OnEnable);                                                                                   \
        SCRIPT_METHOD(OnDisable);                                                                                  \
        SCRIPT_METHOD(OnPress);                                                                                    \
        SCRIPT_METHOD(OnHover);                                                                                    \
        SCRIPT_METHOD(OnSelect);                                                                                   \
    }

// The second argument has to be the field that the class's own Start fills.
TRANSFORM_REACTION_MEMBERS(UIButtonOffset, mPos)
TRANSFORM_REACTION_MEMBERS(UIButtonRotation, mRot)
TRANSFORM_REACTION_MEMBERS(UIButtonScale, mScale)
