// The checkbox component over a toolkit toggle: turns the toolkit's pointer messages into the
// checkbox's clicks.
#pragma once

#include "Game/Framework/RIRI/RIRIButtonTrigger.h"
#include "Game/Framework/RIRI/RIRICheckbx.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Framework/UI/CvUICheckbx.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class CvRIRICheckbx : public CvUICheckbx
{
    SCRIPT_CLASS(CvRIRICheckbx, CvUICheckbx, kGameAssemblyName, "", "CvRIRICheckbx")
public:
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();

    RIRIButtonTrigger trigger = RIRIButtonTrigger::OnClick;
    RIRICheckbx* m_checkbox = nullptr;

protected:
    Corvane::UI::UICheckbx* get_checkbox() override { return Made(); }

private:
    RIRICheckbx* Made();
};
