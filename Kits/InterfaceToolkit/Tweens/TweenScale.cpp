#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"

using RevazErevav::Vector3;

TweenScale::TweenScale() : from(Vector3::get_one()), to(Vector3::get_one())
{
}

RevazErevav::Transform* TweenScale::get_cachedTransform()
{
    if (!mTrans)
        mTrans = get_transform();
    return mTrans.operator->();
}

void TweenScale::OnUpdate(float factor, bool)
{
    set_value(from * (1.0f - factor) + to * factor);
    if (!updateTable)
        return;
    if (!mTable)
    {
        mTable = RIRITools::FindInParents<UITable>(get_gameObject());
        if (!mTable)
        {
            updateTable = false;
            return;
        }
    }
    mTable->set_repositionNow(true);
}

TweenScale* TweenScale::Begin(RevazErevav::GameObject* go, float duration, Vector3 scale)
{
    TweenScale* comp = UITweener::Begin<TweenScale>(go, duration);
    if (comp == nullptr)
        return nullptr;
    comp->from = comp->get_value();
    comp->to = scale;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

SCRIPT_MEMBERS(TweenScale)
{
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(updateTable);
    SCRIPT_FIELD(mTrans).Private().NotSerialized();
    SCRIPT_FIELD(mTable).Private().NotSerialized();
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_scale);
    SCRIPT_METHOD(set_scale);
    SCRIPT_METHOD(OnUpdate).Virtual();
    SCRIPT_METHOD(SetStartToCurrentValue).Virtual();
    SCRIPT_METHOD(SetEndToCurrentValue).Virtual();
    SCRIPT_METHOD(SetCurrentValueToStart);
    SCRIPT_METHOD(SetCurrentValueToEnd);
    SCRIPT_METHOD(Begin);
}
