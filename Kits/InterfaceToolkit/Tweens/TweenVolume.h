// TweenVolume: tweens the volume of the audio source on its object, switching the source off
// while the volume is at 0.01 or below. Without a source it logs once and switches itself off.
// Its Begin never samples inside the call: even a run of no duration ends in its first update.
#pragma once

#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Audio.h"

class TweenVolume : public UITweener
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenVolume, UITweener, kInterfaceToolkitAssemblyName, "", "TweenVolume")
public:
    TweenVolume() = default;

    float from = 1.0f;
    float to = 1.0f;

    RevazErevav::AudioSource* get_audioSource();
    // 0 without a source; a write without one does nothing.
    float get_value();
    void set_value(float value);
    float get_volume() { return get_value(); }
    void set_volume(float value) { set_value(value); }

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }

    static TweenVolume* Begin(RevazErevav::GameObject* go, float duration, float targetVolume);

private:
    RevazErevav::ObjectRef<RevazErevav::AudioSource> mSource;
};
