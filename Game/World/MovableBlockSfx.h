// Plays its own audio source while the attached path moves its object, paused while it stands.
#pragma once

#include "Game/Doodads/WaypointManager.h"

namespace Corvane::Audio
{
class CvAudioSource;
}

namespace Corvane::Speck
{
class MovableBlockSfx : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MovableBlockSfx, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "MovableBlockSfx")
public:
    void OnEnable();
    void OnDisable();
    void HandleMovingEvent(bool moving);

    Corvane::Audio::CvAudioSource* m_audio = nullptr;
    WaypointManager* m_attachedWaypointManager = nullptr;
};
}
