/*
 * Turns the moving event of a WaypointManager into Play and Pause calls on an audio source. The
 * subscription lasts from OnEnable to OnDisable and goes through a plain function that finds the
 * component in the callback's target.
 */
#include "Game/World/MovableBlockSfx.h"

#include "Game/Doodads/WaypointManager.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void SfxMovingChanged(const CvCallback& callback, bool moving)
{
    static_cast<MovableBlockSfx*>(callback.target)->HandleMovingEvent(moving);
}
}

void MovableBlockSfx::OnEnable()
{
    // A manager set in the serialized field wins; the search runs only when that is empty.
    if (m_attachedWaypointManager == nullptr)
        m_attachedWaypointManager = get_gameObject()->GetComponentInChildren<WaypointManager>();
    if (m_attachedWaypointManager != nullptr)
        m_attachedWaypointManager->add_IsMovingEvent(CvCallback::Make(&SfxMovingChanged, this));
    if (get_gameObject()->GetComponent<Corvane::Audio::CvAudioSource>() == nullptr)
    {
        Framework::LogWarning(std::to_string(SE::Time::get_frameCount()) +
                              " MovableBlockSfx needs a CvAudioSource attached to play.");
        // HandleMovingEvent tests this null and stays silent, although the subscription made above
        // remains.
        m_audio = nullptr;
        return;
    }
    m_audio = get_gameObject()->AddComponent<Corvane::Audio::CvAudioSource>();
}

void MovableBlockSfx::OnDisable()
{
    // The callback is made again from the same function and target as in OnEnable, so the two must
    // be changed together.
    if (m_attachedWaypointManager != nullptr)
        m_attachedWaypointManager->remove_IsMovingEvent(CvCallback::Make(&SfxMovingChanged, this));
}

void MovableBlockSfx::HandleMovingEvent(bool moving)
{
    if (m_audio == nullptr)
        return;
    if (moving)
        m_audio->Play();
    else
        m_audio->Pause();
}
}

SCRIPT_MEMBERS(Corvane::Speck::MovableBlockSfx)
{
    SCRIPT_FIELD(m_audio).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_attachedWaypointManager).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(HandleMovingEvent);
}
