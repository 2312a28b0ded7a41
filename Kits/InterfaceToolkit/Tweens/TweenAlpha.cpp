/*
 * Fades a single target that Cache picks on the first read or write. get_value and set_value test
 * the cached references in the same order, so both work on the same target. OnUpdate turns a
 * factor into an alpha for set_value, and Begin takes the alpha shown at the time as its start.
 */
#include "Kits/InterfaceToolkit/Tweens/TweenAlpha.h"

#include "ScriptEngine/Mathf.h"

using RevazErevav::Color;

void TweenAlpha::Cache()
{
    // Set before the search, so a search that finds nothing is not repeated; a target added later
    // goes unnoticed.
    mCached = true;
    mRect = GetComponent<UIRect>();
    mSr = GetComponent<RevazErevav::SpriteRenderer>();
    if (mRect || mSr)
        return;
    RevazErevav::Renderer* ren = GetComponent<RevazErevav::Renderer>();
    if (RevazErevav::Object::op_Implicit(ren))
        mMat = ren->get_material();
    // Also reached when there is a renderer but it has no material.
    if (!mMat)
        mRect = GetComponentInChildren<UIRect>();
}

float TweenAlpha::get_value()
{
    if (!mCached)
        Cache();
    if (mRect)
        return mRect->get_alpha();
    if (mSr)
        return mSr->get_color().a;
    if (mMat)
        return mMat->get_color().a;
    return 1.0f;
}

void TweenAlpha::set_value(float value)
{
    if (!mCached)
        Cache();
    if (mRect)
    {
        mRect->set_alpha(value);
    }
    else if (mSr)
    {
        // The whole colour is read and written back, so red, green and blue set elsewhere survive
        // the fade.
        Color c = mSr->get_color();
        c.a = value;
        mSr->set_color(c);
    }
    else if (mMat)
    {
        Color c = mMat->get_color();
        c.a = value;
        mMat->set_color(c);
    }
}

void TweenAlpha::OnUpdate(float factor, bool)
{
    // Lerp clamps the factor, so a curve reaching 1.2 still stops at the end value.
    set_value(RevazErevav::Mathf::Lerp(from, to, factor));
}

TweenAlpha* TweenAlpha::Begin(RevazErevav::GameObject* go, float duration, float alpha)
{
    TweenAlpha* comp = UITweener::Begin<TweenAlpha>(go, duration);
    if (comp == nullptr)
        return nullptr;
    comp->from = comp->get_value();
    comp->to = alpha;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

SCRIPT_MEMBERS(TweenAlpha)
{
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(mCached).Private().NotSerialized();
    SCRIPT_FIELD(mRect).Private().NotSerialized();
    SCRIPT_FIELD(mMat).Private().NotSerialized();
    SCRIPT_FIELD(mSr).Private().NotSerialized();
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_alpha);
    SCRIPT_METHOD(set_alpha);
    SCRIPT_METHOD(OnUpdate).Virtual();
    SCRIPT_METHOD(SetStartToCurrentValue).Virtual();
    SCRIPT_METHOD(SetEndToCurrentValue).Virtual();
    SCRIPT_METHOD(Begin);
}
