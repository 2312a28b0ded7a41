// The toolkit's interface sound for menu buttons: hover, press and click play the sound of the
// matching trigger, nothing while the game's audio is off or the component is disabled.
#pragma once

#include "Kits/InterfaceToolkit/Controls/UIPlaySound.h"

class CvRIRIBtnSound : public UIPlaySound
{
    SCRIPT_CLASS(CvRIRIBtnSound, UIPlaySound, kGameAssemblyName, "", "CvRIRIBtnSound")
public:
    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    void OnClick() override;

private:
    void PlayOn(UIPlaySound::Trigger wanted);
};
