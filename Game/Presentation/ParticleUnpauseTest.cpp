/*
 * Polls two keys through ButtonInput each frame and acts on the particle system of its own object,
 * which must exist even when no key is pressed.
 */
#include "Game/Presentation/ParticleUnpauseTest.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Input/ButtonInput.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ParticleSystem.h"

using RevazErevav::ParticleSystem;

void ParticleUnpauseTest::Update()
{
    using Corvane::Speck::ButtonInput;
    ParticleSystem* particles = Framework::Required(get_gameObject()->GetComponent<ParticleSystem>());
    if (ButtonInput::GetKeyDown(RevazErevav::KeyCode::Space))
    {
        m_isPaused = !m_isPaused;
        Framework::LogInfo("We will be pausing");
        particles->Pause();
    }
    if (ButtonInput::GetKeyDown(RevazErevav::KeyCode::KeypadEnter))
    {
        // The flag records what this key did last and is not read from the system. It starts
        // false, so the first press plays and the second stops; a system already playing at the
        // start gets Play first.
        if (m_isPlaying)
        {
            Framework::LogInfo("Stoping system.");
            particles->Stop();
        }
        else
        {
            Framework::LogInfo("Play system.");
            particles->Play();
        }
        m_isPlaying = !m_isPlaying;
    }
}

SCRIPT_MEMBERS(ParticleUnpauseTest)
{
    SCRIPT_FIELD(m_isPlaying).Private().NotSerialized();
    SCRIPT_FIELD(m_isPaused).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
