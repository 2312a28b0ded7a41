// The touch control that advances the dialogue: Ok while it is touched, the buttons released at the
// first frame without a touch.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class AdvanceDialogTouchButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AdvanceDialogTouchButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "AdvanceDialogTouchButton")
public:
    // Called by the touch control each frame it is touched: Ok (with Action) is held meanwhile.
    void OnButtonTouched();
    // The first frame without a touch releases the buttons once.
    void Update();

    bool m_touchedThisFrame = false;
    bool m_released = false;
};
}
