// Spikes that bring their blades out after an activation delay, then keep them out or cycle out and
// in at an interval, switched by event ids; the trigger hurts only from the end of the appear clip
// until the blades retract.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/Spikes.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Bounds.h"

class IdEvent;

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class SpikesTimed : public Spikes
{
    SCRIPT_CLASS(SpikesTimed, Spikes, kGameAssemblyName, "Corvane.Speck", "SpikesTimed")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void DoUpdate() override;
    void ActivateSpikes();
    void DeactivateSpikes();
    void Appear();
    void Disappear();
    void InstantiateAnimation();
    void HandleIdEvent(IdEvent* e);
    bool get_onScreen();
    void OnEnable();
    void OnDisable();

    bool get_activated() const { return activated; }
    bool get_visible() const { return visible; }
    bool get_hasFired() const { return hasFired; }

    CvAnim* m_animPrefab = nullptr;
    RevazErevav::Transform* m_animParent = nullptr;
    RevazErevav::AudioClip* m_activateSfx = nullptr;
    float m_activateSfxDelay = 0.0f;
    RevazErevav::AudioClip* m_deactivateSfx = nullptr;
    ScriptString* m_appearClipName = nullptr;
    ScriptString* m_disappearClipName = nullptr;
    RevazErevav::Bounds m_visibleBounds;
    bool m_initted = false;
    ScriptString* activateEventId = nullptr;
    ScriptString* deactivateEventId = nullptr;
    bool repeatAction = true;
    bool cyclesOnActivation = false;
    float interval = 0.0f;
    float activationDelayTime = 0.0f;
    float deactivationDelayTime = 0.0f;
    Anim* spikeAnim = nullptr;
    bool activating = false;
    bool deactivating = false;
    bool activated = false;
    bool visible = false;
    bool hasFired = false;
    float elapsedTime = 0.0f;
    float elapsedAppearTime = 0.0f;
    float appearTime = 0.0f;

private:
    ScriptObject* DelayedActivationSfx(float delayTime);
};
}
