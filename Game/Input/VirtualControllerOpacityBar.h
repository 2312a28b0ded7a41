// The options slider of the gamepad's opacity: follows the stored value, and stores the bar's
// fill once it is more than 0.1 away.
#pragma once

#include "Game/Framework/UI/CvUIProgBar.h"

namespace Corvane::Speck
{
class VirtualControllerOpacityBar : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(VirtualControllerOpacityBar, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "VirtualControllerOpacityBar")
public:
    void Awake();
    void Start();
    void Update();

    CvUIProgBar* m_opacityBar = nullptr;
};
}
