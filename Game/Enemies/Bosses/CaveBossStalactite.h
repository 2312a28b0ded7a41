// The cave boss's arena: stalactites that slide into view when placed and, when the boss's machine
// orders it, drop after a random warning under physics, hurting what they pass through and going
// back to the pool on the terrain.
#pragma once

#include "Game/Characters/NpcAction.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"

namespace RevazErevav
{
class Collider;
}

namespace Corvane::Speck
{
class CaveBossStalactite : public Doodad
{
    SCRIPT_CLASS(CaveBossStalactite, Doodad, kGameAssemblyName, "Corvane.Speck", "CaveBossStalactite")
public:
    // The intro slide: this far down in this many seconds of game time.
    static constexpr float kIntroDistance = 1.3720704f;
    static constexpr float kIntroDuration = 2.0f;
    // The warning before a fall lasts between these many seconds.
    static constexpr float kWarningMin = 1.0f;
    static constexpr float kWarningMax = 2.0f;

    bool get_supportsPooling() override { return true; }
    void Awake();
    // Hangs with its collider off and slides in.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void Intro();
    void Fall();
    // Lands on terrain when falling, and hurts what it touches.
    void OnTriggerEnter(RevazErevav::Collider* other);
    // The fall itself: the collider on, the body dynamic and awake.
    void Drop();

    RevazErevav::Transform* art = nullptr;
    RevazErevav::Vector3 m_originalArtLocalPosition;
};
}
