/*
 * Moves an object between two positions, in local or world space as worldSpace says. Reads and
 * writes both consult that flag, so from and to must be given in the same space. Awake finds the
 * rect that lets set_value choose between shifting an anchored rect and writing the transform.
 */
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"

using RevazErevav::Transform;
using RevazErevav::Vector3;

TweenPosition::TweenPosition() : from(Vector3::get_zero()), to(Vector3::get_zero())
{
}

Transform* TweenPosition::get_cachedTransform()
{
    if (!mTrans)
        mTrans = get_transform();
    return mTrans.operator->();
}

Vector3 TweenPosition::get_value()
{
    return worldSpace ? get_cachedTransform()->get_position() : get_cachedTransform()->get_localPosition();
}

void TweenPosition::set_value(Vector3 value)
{
    if (mRect && mRect->get_isAnchored() && !worldSpace)
    {
        // MoveRect takes an offset, not a position: at x 10, a value of 25 passes 15. Only x and y
        // are handed on, so a change in z is not applied to an anchored rect.
        Vector3 current = get_cachedTransform()->get_localPosition();
        RIRIMath::MoveRect(mRect.Get(), value.x - current.x, value.y - current.y);
    }
    else if (worldSpace)
    {
        get_cachedTransform()->set_position(value);
    }
    else
    {
        get_cachedTransform()->set_localPosition(value);
    }
}

void TweenPosition::Awake()
{
    // Until this has run mRect is empty, and set_value writes the transform directly even for an
    // anchored rect.
    mRect = GetComponent<UIRect>();
}

void TweenPosition::OnUpdate(float factor, bool)
{
    // Not clamped: from 0 to 100, a factor of 1.1 gives 110.
    set_value(from * (1.0f - factor) + to * factor);
}

TweenPosition* TweenPosition::Begin(RevazErevav::GameObject* go, float duration, Vector3 pos)
{
    TweenPosition* comp = UITweener::Begin<TweenPosition>(go, duration);
    if (comp == nullptr)
        return nullptr;
    // This overload leaves worldSpace as it stands on the component; the start is read, and pos is
    // understood, in that space.
    comp->from = comp->get_value();
    comp->to = pos;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

TweenPosition* TweenPosition::Begin(RevazErevav::GameObject* go, float duration, Vector3 pos, bool worldSpace)
{
    TweenPosition* comp = UITweener::Begin<TweenPosition>(go, duration);
    if (comp == nullptr)
        return nullptr;
    // Has to come before get_value, which picks its space by this flag; otherwise from could be
    // local while to is a world position.
    comp->worldSpace = worldSpace;
    comp->from = comp->get_value();
    comp->to = pos;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

SCRIPT_MEMBERS(TweenPosition)
{
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(worldSpace);
    SCRIPT_FIELD(mTrans).Private().NotSerialized();
    SCRIPT_FIELD(mRect).Private().NotSerialized();
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(set_position);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnUpdate).Virtual();
    SCRIPT_METHOD(SetStartToCurrentValue).Virtual();
    SCRIPT_METHOD(SetEndToCurrentValue).Virtual();
    SCRIPT_METHOD(SetCurrentValueToStart);
    SCRIPT_METHOD(SetCurrentValueToEnd);
    // Begin is overloaded, so its address is ambiguous without a cast naming the signature. Both
    // are registered under the same name.
    builder.Method<static_cast<TweenPosition* (*)(RevazErevav::GameObject*, float, Vector3)>(&TweenPosition::Begin)>(
        "Begin");
    builder.Method<static_cast<TweenPosition* (*)(RevazErevav::GameObject*, float, Vector3, bool)>(
        &TweenPosition::Begin)>("Begin");
}
