// The base of the vents: placed objects that switch their steam on and off (after a delay, for good
// or in a cycle of on and off times, or on level-scripting event ids) and act on the hero only
// through their own steam column. Vents of one type act as one: a class-wide tracker lists, per
// vent type, the vents whose columns touch the hero, and each kind starts its effect with the first
// of its type and ends it with the last. Uses the doodad parameters, the game clock, the event bus
// and the hero's status effects.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/IVent.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/Values/Vectors.h"

class IdEvent;
class PauseEvent;

namespace Corvane::Audio
{
class CvAudioSource;
}

namespace Corvane::Speck
{
class BaseSteam;
class Tobbin;

class BaseVent : public Doodad, public virtual IVent
{
    SCRIPT_CLASS(BaseVent, Doodad, kGameAssemblyName, "Corvane.Speck", "BaseVent")
public:
    static constexpr float kMinimumOnTime = 1.0f;
    // How far a marker whose ray finds nothing is put in front of its vent.
    static constexpr float kNoHitDistance = 999.0f;

    using VentList = ScriptVector<RevazErevav::ObjectRef<BaseVent>>;
    using Tracker = InsertionOrderedMap<ScriptString*, VentList, ScriptStringEqual>;

    virtual ScriptString* GetVentType() = 0;
    // Puts the effect marker where the steam meets a surface.
    virtual void SetSteamVfxCollisionTransform() = 0;
    // The direction the column grows in.
    virtual RevazErevav::Vector2 get_direction() = 0;
    virtual void OnAnyStartedTriggeringTobbin() = 0;
    virtual void OnAllStoppedTriggeringTobbin() = 0;

    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // Timing and ids from the placement, the column, then off until the delay (or the activation
    // id) starts it. A cycling vent on for less than a second stays inert: no column, never on.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void CreateSteamCollider();

    bool get_isOn() const { return m_isOn; }
    // Stops a pending delay or cycle, then switches the column, the steam art and the sound.
    void set_isOn(bool value);
    void Toggle() { set_isOn(!m_isOn); }
    float get_delay() const { return delay; }
    void set_delay(float value) { delay = value; }
    bool get_alwaysOn() const { return alwaysOn; }
    void set_alwaysOn(bool value) { alwaysOn = value; }
    float get_onDuration() const { return onDuration; }
    void set_onDuration(float value) { onDuration = value; }
    float get_offDuration() const { return offDuration; }
    void set_offDuration(float value) { offDuration = value; }
    ScriptString* get_activateEventId() const { return activateEventId; }
    void set_activateEventId(ScriptString* value) { activateEventId = value; }
    ScriptString* get_deactivateEventId() const { return deactivateEventId; }
    void set_deactivateEventId(ScriptString* value) { deactivateEventId = value; }
    ScriptString* get_ventType();
    BaseSteam* get_steam() const { return m_steam; }

    // The activation id restarts the delay (it wins over an equal deactivation id); the
    // deactivation id switches the vent off. An inert vent has no column and ignores both.
    void HandleIdEvent(IdEvent* e);
    void HandlePauseEvent(PauseEvent* e);
    // The column's callback: this vent joins or leaves the tracker's list of its type.
    void HandleSteamTriggered(bool thisSteamIsTriggeringTobbin);
    // Some vent of this vent's type has a column touching the hero.
    bool get_isTriggeringTobbin();
    bool get_personalSteamIsTriggeringTobbin();
    void AddToSteamTrackerDictionary();
    virtual void RemoveFromSteamTrackerDictionary();
    // Drops listed vents that are gone or whose column no longer touches the hero.
    void CleanList();
    // "up", "down", "right" or "left": the nearest of the four to the transform's axis (the
    // earlier of the order on a tie).
    ScriptString* GetTransformUpDirection();
    ScriptString* GetTransformRightDirection();

    void OnEnable();
    virtual void OnDisable();
    // The marker, then the column is kept short of it.
    void DoUpdate() override;

    CvAnim* m_steamEffect = nullptr;
    BaseSteam* m_steamColliderPrefab = nullptr;
    RevazErevav::Transform* m_steamSpawnPoint = nullptr;
    RevazErevav::Transform* m_steamEffectCollisionLocation = nullptr;
    Corvane::Audio::CvAudioSource* audioSource = nullptr;
    ScriptString* m_ventType = nullptr;
    bool m_isOn = false;
    BaseSteam* m_steam = nullptr;
    float delay = 0.0f;
    bool alwaysOn = false;
    float onDuration = 0.0f;
    float offDuration = 0.0f;
    ScriptString* activateEventId = nullptr;
    ScriptString* deactivateEventId = nullptr;

    // Static data, which the collector scans. It lives for the run; tests put it back.
    static inline Tracker m_triggeringTobbin;

protected:
    // The player's hero once his status effects are set up (his binding makes them), or null.
    static Tobbin* Hero();
    // The column prefab's blocking layers.
    int32_t MarkerLayers() const;
    // An unlimited ray's hit moves the marker there and turns its up to the normal; no hit, it
    // goes `kNoHitDistance` along `noHitAxis` from the vent and keeps its orientation.
    void PlaceMarker(RevazErevav::Vector3 origin, RevazErevav::Vector3 axis, RevazErevav::Vector3 noHitAxis,
                     bool dropNormalZ);

private:
    void StartDelayedRoutine();
    void SwitchTo(bool on);
    static bool RoutineStep(FrameworkRoutine& routine);
    static ScriptString* NearestSide(RevazErevav::Vector3 axis);
};
}
