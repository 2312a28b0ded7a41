// The progress bar component over a toolkit slider.
#pragma once

#include "Game/Framework/RIRI/RIRIProgBar.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Framework/UI/CvUIProgBar.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

// Supplies the base progress bar component with an adapter through get_progBar().
class CvRIRIProgBar : public CvUIProgBar
{
    SCRIPT_CLASS(CvRIRIProgBar, CvUIProgBar, kGameAssemblyName, "", "CvRIRIProgBar")
public:
    // Read once, when the adapter is made; assigning another widget later does not reach the
    // existing adapter.
    RevazErevav::Component* m_backgroundWidget = nullptr;
    RIRIProgBar* m_progBar = nullptr;

protected:
    Corvane::UI::UIProgBar* get_progBar() override;
};
