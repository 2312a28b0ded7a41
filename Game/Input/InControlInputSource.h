// The controller's button source (the input-device kit's active device): registers with ButtonInput
// while enabled and works out its bits at most once a frame.
#pragma once

#include "Game/Input/ButtonCode.h"
#include "Game/Input/IInputSource.h"
#include "ScriptEngine/ObjectModel.h"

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
}
