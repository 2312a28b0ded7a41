/*
 * Turns each pointer message into one trigger value and hands it to a shared gate, which plays the
 * inherited sound on a match.
 */
#include "Game/Framework/RIRI/CvRIRIBtnSound.h"

#include "Game/Framework/FrameworkGameFunctions.h"
#include "Kits/InterfaceToolkit/Controls/UIPlaySound.h"

// With trigger set to OnPress, OnPress(true) plays, while OnPress(false) asks for OnRelease and
// stays silent.
void CvRIRIBtnSound::PlayOn(UIPlaySound::Trigger wanted)
{
    if (FrameworkGame::AudioDisabled() || !get_enabled() || trigger != wanted)
        return;
    Play();
}

void CvRIRIBtnSound::OnHover(bool isOver)
{
    PlayOn(isOver ? Trigger::OnMouseOver : Trigger::OnMouseOut);
}

void CvRIRIBtnSound::OnPress(bool isPressed)
{
    PlayOn(isPressed ? Trigger::OnPress : Trigger::OnRelease);
}

void CvRIRIBtnSound::OnClick()
{
    PlayOn(Trigger::OnClick);
}

SCRIPT_MEMBERS(CvRIRIBtnSound)
{
    SCRIPT_METHOD(OnHover).Virtual();
    SCRIPT_METHOD(OnPress).Virtual();
    SCRIPT_METHOD(OnClick).Virtual();
    SCRIPT_METHOD(PlayOn).Private();
}
