/*
 * Picks one of five localization keys by the device kind ButtonInput reports and writes its
 * translation into the text component. This happens once, in Start, so a later change of device
 * does not alter the label.
 */
#include "Game/Input/InputSourceLabel.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Input/ButtonInput.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/UI/UILocalize.h"
#include "ScriptEngine/Input.h"

namespace Corvane::Speck
{
void InputSourceLabel::Start()
{
    ScriptString* key = nullptr;
    switch (ButtonInput::get_inputSource())
    {
    case InputType::Xbox: key = m_xboxText; break;
    case InputType::Playstation: key = m_playstationText; break;
    case InputType::Keyboard: key = m_keyboardText; break;
    case InputType::WiiU: key = m_wiiText; break;
    case InputType::Touch: key = m_touchText; break;
    }
    // Reached when the text for this kind is unset or the kind has no case above; the code below
    // then never handles a null key.
    if (key == nullptr)
        key = Framework::Text("");
    // The localization component is optional, whereas the text component below is required.
    if (auto* localize = get_gameObject()->GetComponent<UILocalize>())
        localize->key = key;
    Framework::Required(get_gameObject()->GetComponent<CvUITxt>())->set_text(Localization::Get(key));
}
}

SCRIPT_MEMBERS(Corvane::Speck::InputSourceLabel)
{
    SCRIPT_FIELD(m_xboxText);
    SCRIPT_FIELD(m_playstationText);
    SCRIPT_FIELD(m_keyboardText);
    SCRIPT_FIELD(m_wiiText);
    SCRIPT_FIELD(m_touchText);
    SCRIPT_METHOD(Start);
}
