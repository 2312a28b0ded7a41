/*
 * Registers the panel's fields and getters with the script runtime; the four references are
 * private there and marked SerializeField, so they can be filled from serialized data.
 */
#include "Game/Interface/YesNoView.h"

#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"

SCRIPT_MEMBERS(Corvane::Speck::YesNoView)
{
    SCRIPT_FIELD(m_headerLabel).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_messageLabel).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_yesButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_noButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_headerLabel);
    SCRIPT_METHOD(get_messageLabel);
    SCRIPT_METHOD(get_yesButton);
    SCRIPT_METHOD(get_noButton);
}
