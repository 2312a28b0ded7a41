// TweenAlpha: tweens an alpha. The target is chosen once: a rect (widget or panel) or a sprite
// renderer on the object, else the material of its renderer, else the first rect below it.
#pragma once

#include "Kits/InterfaceToolkit/Internal/UIRect.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Materials.h"

class TweenAlpha : public UITweener
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenAlpha, UITweener, kInterfaceToolkitAssemblyName, "", "TweenAlpha")
public:
    TweenAlpha() = default;

    float from = 1.0f;
    float to = 1.0f;

    // 1 without a target; a write without one does nothing.
    float get_value();
    void set_value(float value);
    float get_alpha() { return get_value(); }
    void set_alpha(float value) { set_value(value); }

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }

    // Of no duration: the end is written inside the call and nothing is reported.
    static TweenAlpha* Begin(RevazErevav::GameObject* go, float duration, float alpha);

private:
    void Cache();

    bool mCached = false;
    RevazErevav::ObjectRef<UIRect> mRect;
    RevazErevav::ObjectRef<RevazErevav::Material> mMat;
    RevazErevav::ObjectRef<RevazErevav::SpriteRenderer> mSr;
};
