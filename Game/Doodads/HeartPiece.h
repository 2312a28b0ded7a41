// A heart piece: it goes to the inventory once and announces its event id. The slot remembers it
// as a lasting key of its level and place, so a later visit of the level finds it gone.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class Animator;
class AudioClip;
}

namespace Corvane::Speck
{
class HeartPiece : public Doodad
{
    SCRIPT_CLASS(HeartPiece, Doodad, kGameAssemblyName, "Corvane.Speck", "HeartPiece")
public:
    static constexpr const char* kHeartPieceItemId = "heartPiece";

    // A piece the slot has taken comes up collected, silently, with its collider off.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void OnTriggerEnter(RevazErevav::Collider* col);
    void OnTobbinTriggerEnter();
    bool get_isCollected() const { return m_isCollected; }
    // A change shows on the animator and sounds once.
    void set_isCollected(bool value);
    // "<level id>:<doodad id>" in the slot's lasting keys; null without a save service or a level.
    ScriptString* get_collectedKey();
    bool get_wasCollectedBefore();

    RevazErevav::Animator* animator = nullptr;
    ScriptString* spawnParameter = nullptr;
    ScriptString* collectedParameter = nullptr;
    ScriptString* broadcastEvent = Framework::Text("HeartCollected");
    RevazErevav::AudioClip* collectSfx = nullptr;
    bool m_isCollected = false;
};
}
