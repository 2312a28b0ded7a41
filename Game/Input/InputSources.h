// The button sources beside the on-screen gamepad: the controller (the input-device kit's active
// device), the keyboard (key lists from the scene) and the console placeholder, which removes
// itself. Each real source registers with ButtonInput while enabled and works out its bits at
// most once a frame.
#pragma once

#include "Game/Input/ButtonInput.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class InControlInputSource : public RevazErevav::ScriptBehaviour, public virtual IInputSource
{
    SCRIPT_CLASS(InControlInputSource, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "InControlInputSource")
public:
    void OnEnable();
    void OnDisable();
    ButtonCode GetButtons() override;
    // With a controller the hero always runs; the vertical dead zone is 0.2 up and 0.75 down.
    // Without one (the kit's null device) the source holds no button.
    void UpdateButtons();

    int32_t m_lastFrameUpdated = 0;
    ButtonCode m_currentButtonCodes = ButtonCode::None;
};

class KeyboardInputSource : public RevazErevav::ScriptBehaviour, public virtual IInputSource
{
    SCRIPT_CLASS(KeyboardInputSource, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "KeyboardInputSource")
public:
    using KeyList = ScriptArrayOf<RevazErevav::KeyCode>;

    void OnEnable();
    void OnDisable();
    void Update();
    ButtonCode GetButtons() override;
    // A list's button is held while any of its keys is; Run is held while Left or Right is and no
    // run key is (the run keys make a walk modifier).
    void UpdateButtons();

    KeyList* m_leftKey = nullptr;
    KeyList* m_rightKey = nullptr;
    KeyList* m_upKey = nullptr;
    KeyList* m_downKey = nullptr;
    KeyList* m_devoKey = nullptr;
    KeyList* m_evoKeys = nullptr;
    KeyList* m_runKey = nullptr;
    KeyList* m_actionKey = nullptr;
    KeyList* m_jumpKey = nullptr;
    KeyList* m_startKey = nullptr;
    KeyList* m_okKey = nullptr;
    KeyList* m_cancelKey = nullptr;
    KeyList* m_optionKey = nullptr;
    ButtonCode m_currentButtonCodes = ButtonCode::None;
    int32_t m_lastFrameUpdated = 0;
};

// Shows the localized text of the device kind in use at Start; a localization component on the
// object is given the key too, so a later language change follows.
class InputSourceLabel : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(InputSourceLabel, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "InputSourceLabel")
public:
    void Start();

    ScriptString* m_xboxText = nullptr;
    ScriptString* m_playstationText = nullptr;
    ScriptString* m_keyboardText = nullptr;
    ScriptString* m_wiiText = nullptr;
    ScriptString* m_touchText = nullptr;
};

// Places the prefab of the device kind in use under its parent (the component's own transform when
// none is set) at Awake, on the parent's layer; a kind without a prefab places nothing.
class InputSourcePlacement : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(InputSourcePlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "InputSourcePlacement")
public:
    void Awake();
    void Reset();
    void OnValidate();
    RevazErevav::GameObject* PickPrefab(InputType kind);
    RevazErevav::Transform* PickParent(InputType kind);
    void InstantiateAndAttach(RevazErevav::GameObject* prefab);

    RevazErevav::GameObject* m_xboxPrefab = nullptr;
    RevazErevav::Transform* m_xboxParent = nullptr;
    RevazErevav::GameObject* m_playstationPrefab = nullptr;
    RevazErevav::Transform* m_playstationParent = nullptr;
    RevazErevav::GameObject* m_keyboardPrefab = nullptr;
    RevazErevav::Transform* m_keyboardParent = nullptr;
    RevazErevav::GameObject* m_wiiPrefab = nullptr;
    RevazErevav::Transform* m_wiiParent = nullptr;
    RevazErevav::GameObject* m_touchPrefab = nullptr;
    RevazErevav::Transform* m_touchParent = nullptr;

private:
    RevazErevav::Transform** ParentField(InputType kind);
};

class WiiInputSource : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(WiiInputSource, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "WiiInputSource")
public:
    void Awake();
    ButtonCode GetButtons() { return ButtonCode::None; }
};
}
