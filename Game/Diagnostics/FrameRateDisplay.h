// Exists in debug builds only: in any other build it removes its whole object on waking.
#pragma once

#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"

namespace Corvane::Speck
{
class FrameRateDisplay : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FrameRateDisplay, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "FrameRateDisplay")
public:
    void Awake();

    CvUITxt* m_debugText = nullptr;
    CvUIBtn* m_resetButton = nullptr;
};
}
