// TweenOrthoSize: tweens the orthographic size of the camera on its object (plain interpolation, so a shaping curve may carry it past
// its ends). The camera is looked up when first needed; without one the tween raises.
#pragma once

#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Rendering.h"

class TweenOrthoSize : public UITweener
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenOrthoSize, UITweener, kInterfaceToolkitAssemblyName, "", "TweenOrthoSize")
public:
    TweenOrthoSize() = default;

    float from = 1.0f;
    float to = 1.0f;

    RevazErevav::Camera* get_cachedCamera();
    float get_value() { return get_cachedCamera()->get_orthographicSize(); }
    void set_value(float value) { get_cachedCamera()->set_orthographicSize(value); }
    float get_orthoSize() { return get_value(); }
    void set_orthoSize(float value) { set_value(value); }

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }

    static TweenOrthoSize* Begin(RevazErevav::GameObject* go, float duration, float to);

private:
    RevazErevav::ObjectRef<RevazErevav::Camera> mCam;
};
