#include "Game/Presentation/ParticleUnpauseTest.h"

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ParticleSystem.h"

using RevazErevav::ParticleSystem;

void ParticleUnpauseTest::Update()
{
    using RevazErevav::Input;
    ParticleSystem* particles = Framework::Required(get_gameObject()->GetComponent<ParticleSystem>());
    if (Input::GetKeyDown(RevazErevav::KeyCode::Space))
    {
        m_isPaused = !m_isPaused;
        Framework::LogInfo("We will be pausing");
        particles->Pause();
    }
    constexpr int32_t kKeypadEnter = 271;
    if (Input::GetKeyDown(static_cast<RevazErevav::KeyCode>(kKeypadEnter)))
    {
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
