// UIPlaySound: plays a short interface sound when its object is clicked, hovered, pressed,
// released, enabled or disabled, or on request, through the toolkit's sound (scaled by the
// interface volume). While a button on the same object is switched off it stays silent, the
// enable and disable triggers aside. UISoundVolume ties a slider to that interface volume.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/UISlider.h"
#include "ScriptEngine/Audio.h"

class UIPlaySound : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIPlaySound, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIPlaySound")
public:
    enum class Trigger : int32_t
    {
        OnClick = 0,
        OnMouseOver = 1,
        OnMouseOut = 2,
        OnPress = 3,
        OnRelease = 4,
        Custom = 5,
        OnEnable = 6,
        OnDisable = 7,
    };

    UIPlaySound();

    RevazErevav::ObjectRef<RevazErevav::AudioClip> audioClip;
    Trigger trigger;
    float volume;
    float pitch;

private:
    // The last hover or press state seen, so that a sound plays once per change.
    bool mIsOver;

public:
    // Enabled, and no switched-off button on the object.
    bool get_canPlay();

    void OnEnable();
    void OnDisable();
    virtual void OnHover(bool isOver);
    virtual void OnPress(bool isPressed);
    virtual void OnClick();
    void OnSelect(bool isSelected);
    // Plays whatever the trigger and state.
    void Play();
};

SCRIPT_ENUM(UIPlaySound::Trigger, kInterfaceToolkitAssemblyName, "", "UIPlaySound/Trigger");

// Shows the interface volume ("Sound" in the player preferences, 1 when unset) on the slider of
// its object and stores every change of it.
class UISoundVolume : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UISoundVolume, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UISoundVolume")
private:
    RevazErevav::ObjectRef<UISlider> mSlider;

public:
    void Awake();
    void OnChange();
};
