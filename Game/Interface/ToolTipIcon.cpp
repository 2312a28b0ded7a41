/*
 * Copies the button's pressed state onto the tooltip object's active flag every frame once the
 * icon is initialised. No earlier state is kept, so a release hides the tooltip at the next
 * Update.
 */
#include "Game/Interface/ToolTipIcon.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"

namespace Corvane::Speck
{
void ToolTipIcon::Update()
{
    // This test precedes the required references, so an uninitialised icon may leave them unset.
    if (!m_initialized)
        return;
    const bool pressed = Framework::Required(m_button)->get_controlState() == Corvane::UI::UIClickableControlState::ACTIVE;
    Framework::Required(m_toolTipParent)->SetActive(pressed);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ToolTipIcon)
{
    SCRIPT_FIELD(m_button).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_toolTipParent).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_descriptionText).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_nameText).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Init);
}
