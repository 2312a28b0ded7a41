// TweenFOV: tweens the field of view of the camera on its object (plain interpolation, so a shaping curve may carry it past
// its ends). The camera is looked up when first needed; without one the tween raises.
#pragma once

#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Rendering.h"

class TweenFOV : public UITweener
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenFOV, UITweener, kInterfaceToolkitAssemblyName, "", "TweenFOV")
public:
    TweenFOV() = default;

    float from = 45.0f;
    float to = 45.0f;

    RevazErevav::Camera* get_cachedCamera();
    float get_value() { return get_cachedCamera()->get_fieldOfView(); }
    void set_value(float value) { get_cachedCamera()->set_fieldOfView(value); }
    float get_fov() { return get_value(); }
    void set_fov(float value) { set_value(value); }

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    static TweenFOV* Begin(RevazErevav::GameObject* go, float duration, float to);

private:
    RevazErevav::ObjectRef<RevazErevav::Camera> mCam;
};
