// Checkpoints. A checkpoint's first touch heals the hero fully and raises the checkpoint event the
// level statistics record; one already recorded shows as checked.
#pragma once

#include "Game/Doodads/TobbinTriggerDoodad.h"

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
}
