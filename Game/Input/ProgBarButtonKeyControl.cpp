/*
 * Steps a progress bar with the Left and Right buttons while its key control is the selected one.
 * Start looks up both components on its own object once, and Update reads them every frame.
 */
#include "Game/Input/ProgBarButtonKeyControl.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/UI/CvUIProgBar.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"

namespace Corvane::Speck
{
void ProgBarButtonKeyControl::Start()
{
    m_localProgBar = get_gameObject()->GetComponent<CvUIProgBar>();
    m_buttonKeys = get_gameObject()->GetComponent<CvUIButtonKeys>();
}

void ProgBarButtonKeyControl::Update()
{
    // The alive check has to come first: with nothing selected, a null m_buttonKeys would equal
    // the null selection and the bar would move.
    if (!Framework::IsAlive(m_buttonKeys) || CvUIButtonKeys::get_selectedObject() != m_buttonKeys)
        return;
    // A control without its bar raises the null-reference error where it would move the bar.
    if (ButtonInput::GetButtonDown(ButtonCode::Left))
        Framework::Required(m_localProgBar)->set_pctFull(m_localProgBar->get_pctFull() - 0.2f);
    // Not an else: the second step starts from the value the first one left.
    if (ButtonInput::GetButtonDown(ButtonCode::Right))
        Framework::Required(m_localProgBar)->set_pctFull(m_localProgBar->get_pctFull() + 0.2f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ProgBarButtonKeyControl)
{
    SCRIPT_FIELD(m_localProgBar).Private().NotSerialized();
    SCRIPT_FIELD(m_buttonKeys).Private().NotSerialized();
    SCRIPT_METHOD(get_buttonKeys);
    SCRIPT_METHOD(set_buttonKeys);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
