// TweenColor: tweens a colour. The target is chosen once: a widget on the object, else a sprite
// renderer, else its renderer's material, else a light (switched off while the colour is black),
// else the first widget below it.
#pragma once

#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Materials.h"

class TweenColor : public UITweener
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenColor, UITweener, kInterfaceToolkitAssemblyName, "", "TweenColor")
public:
    using Color = RevazErevav::Color;

    TweenColor();

    Color from;
    Color to;

    // Black without a target; a write without one does nothing.
    Color get_value();
    void set_value(Color value);
    Color get_color() { return get_value(); }
    void set_color(Color value) { set_value(value); }

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    static TweenColor* Begin(RevazErevav::GameObject* go, float duration, Color color);

private:
    void Cache();

    bool mCached = false;
    RevazErevav::ObjectRef<UIWidget> mWidget;
    RevazErevav::ObjectRef<RevazErevav::Material> mMat;
    RevazErevav::ObjectRef<RevazErevav::Light> mLight;
    RevazErevav::ObjectRef<RevazErevav::SpriteRenderer> mSr;
};
