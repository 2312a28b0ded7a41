/*
 * Ties a sound to the button on the same object: enabling finds the button and adds a click
 * callback, disabling removes it, and the callback leads back to PlaySound through its target.
 */
#include "Game/Framework/UI/CvUIBtnClickSound.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkGameFunctions.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "ScriptEngine/Attributes.h"

namespace
{
void PlayClickSound(const CvCallback& self)
{
    // The target is the component given to Make in OnEnable, so the cast holds for callbacks made
    // in this file.
    static_cast<CvUIBtnClickSound*>(self.target)->PlaySound();
}
}

void CvUIBtnClickSound::OnEnable()
{
    // The button is looked up again at each enable and kept, so that OnDisable unsubscribes from
    // the same one.
    m_button = CvUtils::GetComponent<CvUIBtn>(get_gameObject());
    if (m_button != nullptr)
        m_button->add_Clicked(CvCallback::Make(&PlayClickSound, this));
}

void CvUIBtnClickSound::OnDisable()
{
    // This callback is a new object; it stands for the added one by having the same function and
    // target, so the two Make calls must stay alike.
    if (m_button != nullptr)
        m_button->remove_Clicked(CvCallback::Make(&PlayClickSound, this));
}

void CvUIBtnClickSound::PlaySound()
{
    // With no live clip set, a click is simply silent.
    if (Framework::IsAlive(m_clickedSfx))
        FrameworkGame::PlayOneShot(m_clickedSfx);
}

SCRIPT_MEMBERS(CvUIBtnClickSound)
{
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<CvUIBtn>());
    SCRIPT_FIELD(m_clickedSfx);
    SCRIPT_FIELD(m_button).NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(PlaySound);
}
