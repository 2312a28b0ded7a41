#include "Kits/InterfaceToolkit/Tweens/TweenTransform.h"

using RevazErevav::Quaternion;
using RevazErevav::Transform;
using RevazErevav::Vector3;

TweenTransform::TweenTransform()
    : mPos(Vector3::get_zero()), mRot(Quaternion::get_identity()), mScale(Vector3::get_one())
{
}

void TweenTransform::OnUpdate(float factor, bool isFinished)
{
    if (!to)
        return;
    if (!mTrans)
    {
        mTrans = get_transform();
        mPos = mTrans->get_position();
        mRot = mTrans->get_rotation();
        mScale = mTrans->get_localScale();
    }
    if (from)
    {
        mTrans->set_position(from->get_position() * (1.0f - factor) + to->get_position() * factor);
        mTrans->set_localScale(from->get_localScale() * (1.0f - factor) + to->get_localScale() * factor);
        mTrans->set_rotation(Quaternion::Slerp(from->get_rotation(), to->get_rotation(), factor));
    }
    else
    {
        mTrans->set_position(mPos * (1.0f - factor) + to->get_position() * factor);
        mTrans->set_localScale(mScale * (1.0f - factor) + to->get_localScale() * factor);
        mTrans->set_rotation(Quaternion::Slerp(mRot, to->get_rotation(), factor));
    }
    if (parentWhenFinished && isFinished)
        mTrans->set_parent(to.Get());
}

TweenTransform* TweenTransform::Begin(RevazErevav::GameObject* go, float duration, Transform* to)
{
    return Begin(go, duration, nullptr, to);
}

TweenTransform* TweenTransform::Begin(RevazErevav::GameObject* go, float duration, Transform* from, Transform* to)
{
    TweenTransform* comp = UITweener::Begin<TweenTransform>(go, duration);
    if (comp == nullptr)
        return nullptr;
    comp->from = from;
    comp->to = to;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

SCRIPT_MEMBERS(TweenTransform)
{
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(parentWhenFinished);
    SCRIPT_FIELD(mTrans).Private().NotSerialized();
    SCRIPT_FIELD(mPos).Private().NotSerialized();
    SCRIPT_FIELD(mRot).Private().NotSerialized();
    SCRIPT_FIELD(mScale).Private().NotSerialized();
    SCRIPT_METHOD(OnUpdate).Virtual();
    builder.Method<static_cast<TweenTransform* (*)(RevazErevav::GameObject*, float, Transform*)>(
        &TweenTransform::Begin)>("Begin");
    builder.Method<static_cast<TweenTransform* (*)(RevazErevav::GameObject*, float, Transform*, Transform*)>(
        &TweenTransform::Begin)>("Begin");
}
