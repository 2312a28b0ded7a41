// SteamVent: an upward steam vent that times itself on the game clock (on and off times after a
// start delay, or on for good) and acts on the hero through a trigger box reaching from the vent to
// the ceiling: inside the steam the first two forms lose their gravity and have their vertical
// speed driven toward a rise (first form) or a hover (second). It stands apart from the vents with
// columns and their tracker.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/TimedOnOffParameter.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class BoxCollider;
class Collider;
}

namespace Corvane::Speck
{
class DelayParameter;
class TimedOnOffParameter;
class Tobbin;

class SteamVent : public Doodad
{
    SCRIPT_CLASS(SteamVent, Doodad, kGameAssemblyName, "Corvane.Speck", "SteamVent")
public:
    static constexpr const char* _gravityModifierKey = "vertSV";
    // Terrain (10) and doodads that collide (16): what the steam stops at.
    static constexpr int32_t kCeilingLayers = 0x10400;
    // The area's height without room bounds.
    static constexpr float kDefaultCeilingDistance = 100.0f;
    static constexpr float kHoverRate = 20.0f;
    static constexpr float kFirstFormRise = 5.0f;

    // The box collider on its object becomes the trigger area; without one the component warns
    // and removes itself.
    void Awake();
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // Off, the first switch after the delay, the times from the placement (on for good without
    // them), the area sized.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    virtual void ResizeTriggerArea();
    virtual void OnTriggerEnter(RevazErevav::Collider* c);
    virtual void HandleTobbinEnteredTrigger(Tobbin* p);
    virtual void HandleTobbinExitedTrigger(Tobbin* p);
    virtual void OnTriggerExit(RevazErevav::Collider* c);
    // The switch when its time has passed, scheduled from the planned time so the cycle does not
    // drift; then the area.
    virtual void Update();
    // While on with the hero inside: his vertical speed toward the form's target.
    virtual void FixedUpdate();

    bool get_steamIsOn() const { return m_steamIsOn; }
    void set_steamIsOn(bool value);
    float get_delayTime();
    TimedOnOffParameter* get_onOffParameter() { return GetParameter<TimedOnOffParameter>(); }
    // The active room's height, else 100.
    float get_maxCeilingDistance();

    CvAnim* m_steamEffect = nullptr;
    RevazErevav::BoxCollider* m_triggerArea = nullptr;
    bool m_steamIsOn = false;
    float m_timeToToggle = 0.0f;
    float m_onTime = 0.0f;
    float m_offTime = 0.0f;
    bool m_tobbinDetected = false;

private:
    // -1 while on for the first two forms, else 0.
    float ModifierFor(Tobbin* p) const;
};
}
