// Mud: a patch that slows the hero by his form while he is in any mud, stops him on first
// entering and carries the light first form on top. All patches share the list of the mud the hero
// is in, so touching or overlapping patches act as one; a hero who leaves mud in the air stays slowed
// until he lands. Writes the "Mud" entries of the hero's status effects.
#pragma once

#include "Game/Doodads/TobbinTriggerDoodad.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class Mud : public TobbinTriggerDoodad
{
    SCRIPT_CLASS(Mud, TobbinTriggerDoodad, kGameAssemblyName, "Corvane.Speck", "Mud")
public:
    static constexpr const char* _doodadId = "Mud";

    // The patch joins the hero's mud, his motion stopped when it is his first.
    void OnTobbinTriggerEnter() override;
    // The layer, then the "Mud" modifiers for the hero's form while he is in mud, cleared outside.
    void UpdateModifiers();
    // On the collide layer under the first form's feet, on the trigger layer otherwise.
    void UpdateLayer();
    void HandleTobbinLevelChange(TobbinLevelChangeEvent* e);

    bool get_shouldBlockTobbin();
    bool get_rightOfTobbin();
    bool get_leftOfTobbin();
    bool get_belowTobbin();
    static bool get_insideMud() { return !m_mudAffectingTobbin.empty(); }

    void OnEnable();
    void OnDisable();
    // The layer every frame, and the end of a slowdown once the hero has landed.
    void DoUpdate() override;
    // Any collider; they take the place of the trigger doodad's own handling.
    void OnTriggerEnter(RevazErevav::Collider* c);
    void OnTriggerStay(RevazErevav::Collider* c);
    void OnTriggerExit(RevazErevav::Collider* c);
    void OnDestroy();

    // The patches the hero is in; static data, which the collector scans.
    static inline ScriptVector<Mud*> m_mudAffectingTobbin;
    RevazErevav::GameObject* m_mudParticleEffect = nullptr;
    RevazErevav::GameObject* m_mudParticleInstance = nullptr;
    bool m_waitingForTobbinToLand = false;

private:
    bool InList() const;
    void RemoveFromList();
    RevazErevav::Bounds PatchBounds();
};
}
