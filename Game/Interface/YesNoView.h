// The view of the yes/no panel: its header and message labels and its two buttons.
#pragma once

#include "Game/Framework/PanelViewBase.h"

class CvUIBtn;
class CvUITxt;

namespace Corvane::Speck
{
class YesNoView : public PanelViewBase
{
    SCRIPT_CLASS(YesNoView, PanelViewBase, kGameAssemblyName, "Corvane.Speck", "YesNoView")
public:
    CvUITxt* get_headerLabel() const { return m_headerLabel; }
    CvUITxt* get_messageLabel() const { return m_messageLabel; }
    CvUIBtn* get_yesButton() const { return m_yesButton; }
    CvUIBtn* get_noButton() const { return m_noButton; }

    CvUITxt* m_headerLabel = nullptr;
    CvUITxt* m_messageLabel = nullptr;
    CvUIBtn* m_yesButton = nullptr;
    CvUIBtn* m_noButton = nullptr;
};
}
