/*
 * Listens for the start message and compares the name it carries with the configured one.
 */
#include "Game/Framework/Anim/CvTransitionSound.h"

#include "Game/Framework/FrameworkGameFunctions.h"
#include "Game/Framework/InsertionOrderedMap.h"

void CvTransitionSound::OnTransitionStart(ScriptString* nameOfStartedTransition)
{
    if (ScriptStringEqual()(nameOfStartedTransition, m_playOnTransitionName))
        FrameworkGame::PlayOneShot(m_audioToPlay);
}

SCRIPT_MEMBERS(CvTransitionSound)
{
    SCRIPT_FIELD(m_playOnTransitionName);
    SCRIPT_FIELD(m_audioToPlay);
    // Registered so that CvTransitionBase's SendMessage can find it by this name.
    SCRIPT_METHOD(OnTransitionStart);
}
