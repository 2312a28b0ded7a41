// ButtonInput: the one place the game reads its buttons. Sources (the on-screen gamepad, the
// controller, the keyboard) register while enabled and report the ButtonCode bits they hold;
// once a frame (at the first query, or at the component's Update) the sources' bits are ORed
// into the current state and the previous one kept, and every query of the frame answers from
// those two words. While no loading display exists, or it is loading, the state stands still:
// the display stands above the input and tells it its state through the event bus. A key that no
// source maps to a button (the developers' aids, the pause menu's Escape) is read here too, from
// the frame's key state, as are a control of the active controller that no button stands for
// (the developers' soft-reset chord) and any key at all (a splash's "press any key").
#pragma once

#include <string>
#include <vector>

#include "Game/Events/LoadingEventTypes.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/IInputSource.h"
#include "ScriptEngine/EngineAssembly.h"

namespace RevazErevav
{
enum class KeyCode : int32_t;
}

namespace InputDeviceKit
{
enum class InputControlType;
}

namespace Corvane::Speck
{
class FixedUpdateService;

enum class InputType : int32_t
{
    Xbox = 0,
    Playstation = 1,
    Keyboard = 2,
    WiiU = 3,
    Touch = 4,
};

// The device kind the attached controllers' names tell, ignoring names that hold "webcam": none
// left is Touch; a name holding "xbox" (any case) is Xbox, one holding "playstation" or "motionjoy"
// Playstation, tested name by name; then an exact "Wireless Controller" or "Playstation(R)3
// Controller" is Playstation; anything else Xbox.
InputType InputTypeOfControllers(const std::vector<std::string>& names);

class ButtonInput : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ButtonInput, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ButtonInput")
public:
    static void RegisterInputSource(IInputSource* source);
    static void UnregisterInputSource(IInputSource* source);
    // Every bit of `code` held now.
    static bool GetButton(ButtonCode code);
    // Every bit held now and none held at the merge before: a combination goes down only on the
    // merge that completes it.
    static bool GetButtonDown(ButtonCode code);
    // Every bit held before and none now.
    static bool GetButtonUp(ButtonCode code);
    // A key held now, or gone down this frame, as the engine's key state has it: not merged from
    // the sources, so it does not stand still while the loading display loads.
    static bool GetKey(RevazErevav::KeyCode key);
    static bool GetKeyDown(RevazErevav::KeyCode key);
    // Any key or mouse button gone down this frame, as the engine's key state has it.
    static bool get_anyKeyDown();
    // A control of the active controller held now, as the device kit has it: not merged either.
    static bool GetControllerControl(InputDeviceKit::InputControlType type);
    static bool get_anyButton();
    // Warns when asked from inside a fixed step, where a press can be missed.
    static bool get_anyButtonDown();
    // The device kind in use, from the attached controllers' names (or the debug override).
    static InputType get_inputSource();
    static FixedUpdateService* get_fixedUpdateService();

    // The loading display's state as last raised on the event bus (LoadingStateEvent); until one
    // is heard there is no display. Listening starts at the first source, merge or Awake, and
    // asks the display to raise its state again, as it may have awoken first.
    using LoadingState = Corvane::Speck::LoadingState;
    static LoadingState get_loadingState() { return s_LoadingState; }
    static void SetLoadingState(LoadingState state) { s_LoadingState = state; }
    static void ListenForLoadingState();

    void Awake();
    void Start();
    void Update();

    bool m_debugOverride = false;
    InputType m_overrideWith = InputType::Keyboard;

    // The shared state, as the debugger and tests see it.
    static void UpdateButtons();
    static inline ButtonCode m_currentButtonCodes = ButtonCode::None;
    static inline ButtonCode m_previousButtonCodes = ButtonCode::None;
    static inline bool m_overrideActive = false;
    static inline InputType m_overriddenPlatform = InputType::Xbox;
    static inline int32_t m_lastFrameUpdated = 0;

private:
    // The sources are script objects: the list lives in the collector's heap, so that it sees them.
    static ScriptVector<IInputSource*>& InputSources();
    static inline LoadingState s_LoadingState = LoadingState::NoDisplay;
    static inline FixedUpdateService* m_fixedUpdateService = nullptr;
    void ApplyOverride();
};
}

SCRIPT_ENUM(Corvane::Speck::InputType, kGameAssemblyName, "Corvane.Speck", "InputType");
