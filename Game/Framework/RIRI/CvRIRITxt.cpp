/*
 * Wraps the object's UILabel in a text adapter on first request and keeps it for later calls.
 */
#include "Game/Framework/RIRI/CvRIRITxt.h"

#include "Kits/InterfaceToolkit/UI/UILabel.h"

Corvane::UI::UIText* CvRIRITxt::get_uiText()
{
    if (m_text == nullptr)
        m_text = ScriptNew<Corvane::UI::RIRI::RIRITxt>(GetComponent<UILabel>(), m_enableLogging);
    return m_text;
}

SCRIPT_MEMBERS(CvRIRITxt)
{
    SCRIPT_FIELD(m_enableLogging);
    SCRIPT_FIELD(m_text).NotSerialized();
}
