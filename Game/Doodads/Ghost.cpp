#include "Game/Doodads/Ghost.h"

#include <cmath>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Items/Ids.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
void PlayAppearSound()
{
    if (AudioSingleton* sounds = AudioSingleton::get_instance())
        sounds->PlaySound(AudioSingletonEnum::GhostAppear, true);
}
}

void Ghost::Awake()
{
    // Without its scale parent the art stays under the ghost, where it shows, rather than at the
    // world's origin.
    RevazErevav::Transform* parent = m_artScaleParent != nullptr ? m_artScaleParent : get_transform();
    ghostAnimation = InstantiateAnim(m_ghostAnimationPrefab, parent);
    if (ghostAnimation == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeStamp() + " Missing Ghost animations!");
        return;
    }
    ghostAnimation->set_alpha(0.0f);
    ghostAnimation->get_gameObject()->SetActive(false);
}

void Ghost::ShowGhost(CvCallback* shown)
{
    Anim* art = Framework::Required(ghostAnimation);
    art->get_gameObject()->SetActive(true);
    m_elapsedTime = 0.0f;
    art->set_alpha(0.0f);
    art->Play();
    PlayAppearSound();
    m_showing = true;
    m_hiding = false;
    callback = shown;
    // A fade over no number of seconds, or endless ones, would never end, and its caller would
    // wait for good.
    if (!std::isfinite(m_timeToAppear))
    {
        Framework::LogWarning(Framework::RealTimeStamp() + " Ghost " + Framework::Utf8(get_gameObject()->get_name()) +
                              " has a time to appear that is no number; it appears at once.");
        m_timeToAppear = 0.0f;
    }
}

void Ghost::HideGhost()
{
    PlayAppearSound();
    m_elapsedTime = 0.0f;
    Framework::Required(ghostAnimation)->set_alpha(1.0f);
    m_showing = false;
    m_hiding = true;
    ShowDisappearFx();
}

void Ghost::ShowDisappearFx()
{
    if (m_disappearFxPrefab != nullptr)
    {
        auto* puff = FrameworkViewAs<CvAnim>(RevazErevav::Object::Instantiate(
            m_disappearFxPrefab, get_transform()->get_position(), get_transform()->get_rotation()));
        if (puff != nullptr)
        {
            puff->Play();
            RevazErevav::Object::Destroy(puff->get_gameObject(), kPuffSeconds);
        }
    }
    if (m_disappearSFX != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(m_disappearSFX);
}

void Ghost::DispatchCallback()
{
    if (callback != nullptr)
        callback->Call<void>();
}

void Ghost::LateUpdate()
{
    if (!m_showing && !m_hiding)
        return;
    m_elapsedTime += RevazErevav::Time::get_deltaTime();
    if (m_showing)
    {
        if (m_elapsedTime > m_timeToAppear)
        {
            ghostAnimation->set_alpha(1.0f);
            m_showing = false;
            DispatchCallback();
        }
        else
            // A fade of no length is complete: a frame of no time would otherwise give 0 / 0.
            ghostAnimation->set_alpha(m_timeToAppear > 0.0f ? m_elapsedTime / m_timeToAppear : 1.0f);
        return;
    }
    if (m_elapsedTime > kHideSeconds)
    {
        ghostAnimation->set_alpha(0.0f);
        ghostAnimation->get_gameObject()->SetActive(false);
        m_showing = m_hiding = false;
    }
    else
        ghostAnimation->set_alpha(1.0f - m_elapsedTime);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Ghost)
{
    SCRIPT_FIELD(m_timeToAppear);
    SCRIPT_FIELD(m_ghostAnimationPrefab);
    SCRIPT_FIELD(m_artScaleParent);
    SCRIPT_FIELD(m_disappearFxPrefab);
    SCRIPT_FIELD(m_disappearSFX);
    SCRIPT_FIELD(ghostAnimation).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_showing).Private().NotSerialized();
    SCRIPT_FIELD(m_hiding).Private().NotSerialized();
    SCRIPT_FIELD(callback).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(LateUpdate);
}
