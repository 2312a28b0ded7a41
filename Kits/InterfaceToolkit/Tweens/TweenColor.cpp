/*
 * Drives a colour into one widget, sprite renderer, material or light, picked by Cache on the
 * first read or write. OnUpdate blends the two ends and passes the result to set_value, which also
 * switches a light on or off. Begin starts from the colour shown at the time.
 */
#include "Kits/InterfaceToolkit/Tweens/TweenColor.h"

using RevazErevav::Color;

TweenColor::TweenColor() : from(Color::get_white()), to(Color::get_white())
{
}

void TweenColor::Cache()
{
    mCached = true;
    mWidget = GetComponent<UIWidget>();
    if (mWidget)
        return;
    mSr = GetComponent<RevazErevav::SpriteRenderer>();
    if (mSr)
        return;
    RevazErevav::Renderer* ren = GetComponent<RevazErevav::Renderer>();
    if (RevazErevav::Object::op_Implicit(ren))
    {
        // A renderer ends the search even if it yields no material: no light or child widget is
        // tried then, reads give black and writes do nothing.
        mMat = ren->get_material();
        return;
    }
    mLight = GetComponent<RevazErevav::Light>();
    if (!mLight)
        mWidget = GetComponentInChildren<UIWidget>();
}

Color TweenColor::get_value()
{
    if (!mCached)
        Cache();
    // Cache fills at most one of the four references, so the order of these tests does not decide
    // the target.
    if (mWidget)
        return mWidget->get_color();
    if (mMat)
        return mMat->get_color();
    if (mSr)
        return mSr->get_color();
    if (mLight)
        return mLight->get_color();
    return Color::get_black();
}

void TweenColor::set_value(Color value)
{
    if (!mCached)
        Cache();
    if (mWidget)
    {
        mWidget->set_color(value);
    }
    else if (mMat)
    {
        mMat->set_color(value);
    }
    else if (mSr)
    {
        mSr->set_color(value);
    }
    else if (mLight)
    {
        mLight->set_color(value);
        // Alpha does not count. A colour of (0.005, 0.004, 0) sums to 0.009 and turns the light
        // off, while (0.02, 0, 0) keeps it on.
        mLight->set_enabled(value.r + value.g + value.b > 0.01f);
    }
}

void TweenColor::OnUpdate(float factor, bool)
{
    set_value(Color::Lerp(from, to, factor));
}

TweenColor* TweenColor::Begin(RevazErevav::GameObject* go, float duration, Color color)
{
    TweenColor* comp = UITweener::Begin<TweenColor>(go, duration);
    if (comp == nullptr)
        return nullptr;
    // Read before anything is sampled, since a sample would overwrite the colour the tween has to
    // start from.
    comp->from = comp->get_value();
    comp->to = color;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

SCRIPT_MEMBERS(TweenColor)
{
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(mCached).Private().NotSerialized();
    SCRIPT_FIELD(mWidget).Private().NotSerialized();
    SCRIPT_FIELD(mMat).Private().NotSerialized();
    SCRIPT_FIELD(mLight).Private().NotSerialized();
    SCRIPT_FIELD(mSr).Private().NotSerialized();
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
    SCRIPT_METHOD(OnUpdate).Virtual();
    SCRIPT_METHOD(SetStartToCurrentValue).Virtual();
    SCRIPT_METHOD(SetEndToCurrentValue).Virtual();
    SCRIPT_METHOD(SetCurrentValueToStart);
    SCRIPT_METHOD(SetCurrentValueToEnd);
    SCRIPT_METHOD(Begin);
}
