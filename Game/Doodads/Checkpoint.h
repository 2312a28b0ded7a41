// Checkpoints and heart pieces. A checkpoint's first touch heals the hero fully and raises the
// checkpoint event the level statistics record; one already recorded shows as checked. A heart
// piece goes to the inventory once and announces its event id.
#pragma once

#include "Game/Doodads/TriggerDoodads.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class Animator;
class AudioClip;
}

namespace Corvane::Speck
{
class Checkpoint : public TobbinTriggerDoodad
{
    SCRIPT_CLASS(Checkpoint, TobbinTriggerDoodad, kGameAssemblyName, "Corvane.Speck", "Checkpoint")
public:
    // The animator shows the state again whenever the object is switched on.
    void OnEnable();
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void OnTobbinTriggerEnter() override;
    bool get_isChecked() const { return m_isChecked; }
    void set_isChecked(bool value);
    // The level statistics have this checkpoint's id.
    bool get_isActivated();
    void ActivateCheckpoint();
    void PlaySfx();

    RevazErevav::AudioClip* m_activatedSfx = nullptr;
    RevazErevav::Animator* m_animator = nullptr;
    bool m_isChecked = false;
};

class HeartPiece : public Doodad
{
    SCRIPT_CLASS(HeartPiece, Doodad, kGameAssemblyName, "Corvane.Speck", "HeartPiece")
public:
    static constexpr const char* kHeartPieceItemId = "heartPiece";

    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void OnTriggerEnter(RevazErevav::Collider* col);
    void OnTobbinTriggerEnter();
    bool get_isCollected() const { return m_isCollected; }
    // A change shows on the animator and sounds once.
    void set_isCollected(bool value);

    RevazErevav::Animator* animator = nullptr;
    ScriptString* spawnParameter = nullptr;
    ScriptString* collectedParameter = nullptr;
    ScriptString* broadcastEvent = Framework::Text("HeartCollected");
    RevazErevav::AudioClip* collectSfx = nullptr;
    bool m_isCollected = false;
};
}
