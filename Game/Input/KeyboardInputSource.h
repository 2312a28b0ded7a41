// The keyboard's button source, with the key lists from the scene: registers with ButtonInput while
// enabled and works out its bits at most once a frame.
#pragma once

#include "Game/Input/ButtonCode.h"
#include "Game/Input/IInputSource.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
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
}
