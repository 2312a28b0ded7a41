/*
 * Presents one particle system to game code through the Anim interface. Awake wraps the system in
 * a PSAnim, Start may replace its material, and the component's Update passes each frame on to the
 * PSAnim's completion timer. Play arms that timer with the system's duration, and Update disarms
 * it once ClipCompleted has been raised. Showing the system or calling PlayIfNotPlaying starts the
 * particles without touching the timer.
 */
#include "Game/Presentation/CvPSAnim.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
RevazErevav::Renderer* RendererOf(RevazErevav::ParticleSystem* system)
{
    return Framework::Required(system)->get_gameObject()->GetComponent<RevazErevav::Renderer>();
}
}

RevazErevav::GameObject* CvPSAnim::PSAnim::get_gameObject()
{
    return AnimSupport::LiveGameObjectOf(m_particleSystem);
}

void CvPSAnim::PSAnim::set_alpha(float value)
{
    // The colour is read and written back whole, so red, green and blue keep their values.
    RevazErevav::Color color = System()->get_startColor();
    color.a = value;
    System()->set_startColor(color);
}

void CvPSAnim::PSAnim::set_isHidden(bool value)
{
    if (value)
        System()->Stop();
    else
        System()->Play();
}

bool CvPSAnim::PSAnim::OnCamera(RevazErevav::Camera*)
{
    Framework::LogWarning(AnimSupport::FramePrefix() + " CvPSAnim does not support bool OnCamera(Camera) yet. Returning true.");
    return true;
}

RevazErevav::Bounds CvPSAnim::PSAnim::get_bounds()
{
    return Framework::Required(RendererOf(System()))->get_bounds();
}

float CvPSAnim::PSAnim::get_normalizedTime()
{
    // A paused or stopped system answers 0, not the point it had reached. While playing, 1.5
    // seconds into a 6 second system gives 0.25.
    if (!System()->get_isPlaying())
        return 0.0f;
    return System()->get_time() / System()->get_duration();
}

void CvPSAnim::PSAnim::Pause(bool tf)
{
    if (tf)
    {
        // Resuming acts only on a paused system, so Pause(false) never starts one that was
        // stopped.
        if (System()->get_isPlaying())
            System()->Pause();
    }
    else if (System()->get_isPaused())
        System()->Play();
}

void CvPSAnim::PSAnim::Play()
{
    // Calling this again before completion starts the count over, so the earlier run raises no
    // event of its own.
    m_totalTime = System()->get_duration();
    m_elapsedTime = 0.0f;
    System()->Play();
}

void CvPSAnim::PSAnim::Queue(ScriptString*)
{
    Framework::LogWarning(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                          " Ignored Queue request.");
}

void CvPSAnim::PSAnim::PlayIfNotPlaying(ScriptString*)
{
    if (!System()->get_isPlaying())
        System()->Play();
}

void CvPSAnim::PSAnim::SetNormalizedTime(ScriptString*, float)
{
    Framework::RaiseNotImplemented("SetNormalizedTime is not implemented for particle systems.");
}

void CvPSAnim::PSAnim::Update()
{
    // Zero or less means disarmed: -1 before the first Play and after a completion, or a system
    // whose duration is 0.
    if (m_totalTime <= 0.0f)
        return;
    m_elapsedTime += RevazErevav::Time::get_deltaTime();
    // The test is strict: with a duration of 1.0 and frames of 0.4, the sums 0.4, 0.8 and 1.2
    // raise the event on the third frame.
    if (m_elapsedTime > m_totalTime)
    {
        RaiseEvent(ClipCompleted);
        m_totalTime = -1.0f;
    }
}

void CvPSAnim::Awake()
{
    if (auto* system = get_gameObject()->GetComponent<RevazErevav::ParticleSystem>())
        m_anim = ScriptNew<PSAnim>(system);
}

void CvPSAnim::Start()
{
    if (!m_copyMaterial)
        return;
    // Relies on Awake having built m_anim; with m_copyMaterial set and no particle system, this
    // fails here.
    RevazErevav::Renderer* renderer = Framework::Required(RendererOf(Framework::Required(m_anim)->m_particleSystem));
    // The copy is assigned as the shared material, so this renderer and those in the list below
    // all refer to one object, and a change to it shows on all of them.
    auto* copy = ScriptNew<RevazErevav::Material>(renderer->get_sharedMaterial());
    renderer->set_sharedMaterial(copy);
    // A null list means nothing to share with, and dead entries are skipped, but a live entry must
    // have a renderer.
    for (int32_t i = 0; m_shareMaterialWith != nullptr && i < m_shareMaterialWith->GetLength(); ++i)
        if (RevazErevav::ParticleSystem* other = (*m_shareMaterialWith)[i]; Framework::IsAlive(other))
            Framework::Required(RendererOf(other))->set_sharedMaterial(copy);
}

void CvPSAnim::Update()
{
    if (m_anim != nullptr)
        m_anim->Update();
}

int32_t CvPSAnim::GetHashCode() const
{
    return m_anim != nullptr ? m_anim->GetHashCode() : CvAnim::GetHashCode();
}
}

SCRIPT_MEMBERS(Corvane::Speck::CvPSAnim::PSAnim)
{
    builder.Interface<Corvane::Speck::Anim>();
    SCRIPT_FIELD(m_particleSystem);
    SCRIPT_FIELD(m_totalTime);
    SCRIPT_FIELD(m_elapsedTime);
}

SCRIPT_MEMBERS(Corvane::Speck::CvPSAnim)
{
    SCRIPT_FIELD(m_copyMaterial);
    SCRIPT_FIELD(m_shareMaterialWith);
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(GetHashCode);
}
