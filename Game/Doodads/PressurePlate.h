// PressurePlate: a floor switch that sinks while a presser stands on it (the hero's box, an enemy
// that presses plates, a push block) and rises when the last one leaves, unless it stays down. It
// counts its pressers by its trigger's enter and exit messages; sinking announces its activation
// id, rising its deactivation id.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class AudioClip;
class Collider;
}

namespace Corvane::Speck
{
class PressurePlate : public Doodad
{
    SCRIPT_CLASS(PressurePlate, Doodad, kGameAssemblyName, "Corvane.Speck", "PressurePlate")
public:
    using Colliders = ScriptVector<RevazErevav::Collider*>;

    void Awake() { collidersOnPlate.clear(); }
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // The ids of the last activation parameter that has one; then the art.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void OnTriggerEnter(RevazErevav::Collider* c);
    void OnTriggerExit(RevazErevav::Collider* c);
    void Track(RevazErevav::Collider* c);
    void StopTracking(RevazErevav::Collider* c);
    void CheckPressure();
    void Sink();
    void Rise();
    void InstantiateArt();

    const Colliders& get_collidersOnPlate() const { return collidersOnPlate; }
    bool get_pressedDown() const { return pressedDown; }

    CvAnim* m_artPrefab = nullptr;
    RevazErevav::Transform* m_artParent = nullptr;
    ScriptString* m_riseClipName = Framework::Text("rise");
    ScriptString* m_sinkClipName = Framework::Text("sink");
    bool m_stayPushed = false;
    RevazErevav::AudioClip* pressSfx = nullptr;
    RevazErevav::AudioClip* releaseSfx = nullptr;
    Colliders collidersOnPlate;
    Anim* art = nullptr;
    bool pressedDown = false;
    ScriptString* activateEventId = nullptr;
    ScriptString* deactivateEventId = nullptr;

private:
    enum class Presser
    {
        None,
        Hero,
        Enemy,
        PushBlock,
    };
    static Presser KindOf(RevazErevav::Collider* c);
    bool OnPlate(RevazErevav::Collider* c) const;
    void PlayOnArt(ScriptString* clipName);
    static void Announce(ScriptString* eventId);
};
}
