// HealthSound: a looping warning while its character is down to the last unit of health, silent
// while a cut scene shows and back when it ends.
#pragma once

#include "Game/Characters/HealthController.h"
#include "Game/Presentation/Audio/CvAudioSource.h"

namespace Corvane::Speck
{
class HealthSound : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(HealthSound, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "HealthSound")
public:
    // Health up to this counts as the last unit.
    static constexpr float kLastUnit = 1.00001f;

    void Awake();
    void OnEnable();
    void OnDisable();
    void HandleHealthChange(float newHealth, float newMaxhealth);
    void OnGameplayCinematic(bool showingCinematic);

    HealthController* m_health = nullptr;
    Corvane::Audio::CvAudioSource* m_audio = nullptr;
    bool m_isSoundActive = false;

private:
    void Start(bool loop);
    void Silence();
};
}
