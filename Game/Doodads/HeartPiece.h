// A heart piece: it goes to the inventory once and announces its event id.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Framework/FrameworkSupport.h"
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
