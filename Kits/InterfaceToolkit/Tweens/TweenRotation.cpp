/*
 * Turns an object by interpolating Euler angles and building a quaternion from them for each
 * write. Begin converts the other way, reading both the present rotation and the requested one as
 * angles.
 */
#include "Kits/InterfaceToolkit/Tweens/TweenRotation.h"

#include "ScriptEngine/Mathf.h"

using RevazErevav::Mathf;
using RevazErevav::Quaternion;
using RevazErevav::Vector3;

TweenRotation::TweenRotation() : from(Vector3::get_zero()), to(Vector3::get_zero())
{
}

RevazErevav::Transform* TweenRotation::get_cachedTransform()
{
    if (!mTrans)
        mTrans = get_transform();
    return mTrans.operator->();
}

void TweenRotation::OnUpdate(float factor, bool)
{
    // The angles are blended as plain numbers, not along the shortest way: from 350 to 10, the
    // halfway point is 180, not 0.
    set_value(Quaternion::Euler(Mathf::Lerp(from.x, to.x, factor), Mathf::Lerp(from.y, to.y, factor),
                                Mathf::Lerp(from.z, to.z, factor)));
}

TweenRotation* TweenRotation::Begin(RevazErevav::GameObject* go, float duration, Quaternion rot)
{
    TweenRotation* comp = UITweener::Begin<TweenRotation>(go, duration);
    if (comp == nullptr)
        return nullptr;
    comp->from = comp->get_value().get_eulerAngles();
    // A quaternion holds no whole turns, so a rotation built from 370 degrees does not ask for an
    // extra turn here.
    comp->to = rot.get_eulerAngles();
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

SCRIPT_MEMBERS(TweenRotation)
{
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(mTrans).Private().NotSerialized();
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_rotation);
    SCRIPT_METHOD(set_rotation);
    SCRIPT_METHOD(OnUpdate).Virtual();
    SCRIPT_METHOD(SetStartToCurrentValue).Virtual();
    SCRIPT_METHOD(SetEndToCurrentValue).Virtual();
    SCRIPT_METHOD(SetCurrentValueToStart);
    SCRIPT_METHOD(SetCurrentValueToEnd);
    SCRIPT_METHOD(Begin);
}
