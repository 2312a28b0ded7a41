// UISlider: a progress bar the pointer drags. A press or drag on the background sets the value
// under the pointer, a drag on the thumb or foreground keeps the offset taken at the press, and
// the arrow keys of the bar's axis step the value. Input arrives through event listeners the
// slider attaches to its objects at start; stored data of the older layout is converted once.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/UIProgressBar.h"
#include "ScriptEngine/Input.h"

class UISlider : public UIProgressBar
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UISlider, UIProgressBar, kInterfaceToolkitAssemblyName, "", "UISlider")
public:
    // The older layout's axis; `Upgraded` once converted.
    enum class Direction : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
        Upgraded = 2,
    };

    UISlider();

protected:
    RevazErevav::ObjectRef<RevazErevav::Transform> foreground;
    float rawValue;
    Direction direction;
    bool mInverted;

public:
    float get_sliderValue() { return get_value(); }
    void set_sliderValue(float value) { set_value(value); }
    bool get_inverted() const { return get_isInverted(); }

    void OnPressBackground(RevazErevav::GameObject* go, bool isPressed);
    void OnDragBackground(RevazErevav::GameObject* go, Vector2 delta);
    void OnPressForeground(RevazErevav::GameObject* go, bool isPressed);
    void OnDragForeground(RevazErevav::GameObject* go, Vector2 delta);
    void OnKey(RevazErevav::KeyCode key);

protected:
    void Upgrade() override;
    void OnStart() override;
    // Hands the listener of go the foreground press and drag handlers.
    void ListenToForeground(RevazErevav::GameObject* go);
    // False under the controller scheme; otherwise takes the event camera of the event.
    bool TakeEventCamera();
};

SCRIPT_ENUM(UISlider::Direction, kInterfaceToolkitAssemblyName, "", "UISlider/Direction");
