// The view of the hero's portrait: the frame his copy stands in and the label of his form's name.
#pragma once

#include "Game/Framework/PanelViewBase.h"

class CvUITxt;

namespace Corvane::Speck
{
class TobbinPortraitView : public PanelViewBase
{
    SCRIPT_CLASS(TobbinPortraitView, PanelViewBase, kGameAssemblyName, "Corvane.Speck", "TobbinPortraitView")
public:
    RevazErevav::Transform* get_animParent() const { return m_animParent; }
    CvUITxt* get_tobbinName() const { return m_tobbinName; }

    RevazErevav::Transform* m_animParent = nullptr;
    CvUITxt* m_tobbinName = nullptr;
};
}
