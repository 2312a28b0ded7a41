// The view of the title's options panel: its buttons and labels.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"

namespace Corvane::Speck
{
// Holds references only: the getters hand out the stored pointers and nothing here creates or
// frees the widgets.
class OptionView : public MBView
{
    SCRIPT_CLASS(OptionView, MBView, kGameAssemblyName, "Corvane.Speck", "OptionView")
public:
    CvUIBtn* get_creditsButton() const { return m_creditsButton; }
    CvUIBtn* get_gameCenterButton() const { return m_gameCenterButton; }
    CvUIBtn* get_toggleTouchControlsButton() const { return m_toggleTouchControlsButton; }
    UILabel* get_TouchControlLabel() const { return m_TouchControlLabel; }

    // All four start null and are set from outside the class, so a getter can return null until
    // then.
    CvUIBtn* m_creditsButton = nullptr;
    CvUIBtn* m_gameCenterButton = nullptr;
    CvUIBtn* m_toggleTouchControlsButton = nullptr;
    UILabel* m_TouchControlLabel = nullptr;
};
}
