// Small pieces around the character controllers: the bounds test of a character standing on a box,
// the arrival test of a controller walking to a point, the hero's hit simulator that tells touch-
// sensitive level objects the hero's box stands on or touches them, and two development aids.
#pragma once

#include "Game/Characters/controllers/BoxHelper.h"
#include "Game/Events/EventRecords.h"

namespace Corvane::Speck
{
class ManualBoxHelper : public ScriptObject
{
    SCRIPT_CLASS(ManualBoxHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ManualBoxHelper")
public:
    // The bounds touch and one of the character's bottom corners, lowered by 0.025, lies inside the
    // box's bounds (axis-aligned; rotation ignored).
    static bool IsABottomHit(BaseBoxController* character, IBox* box);
};

class CharacterControllerHelper : public ScriptObject
{
    SCRIPT_CLASS(CharacterControllerHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                 "CharacterControllerHelper")
public:
    // Squared distance at most the squared speed times the frame's delta time (taken once).
    static bool ControllerIsClose(ICharacterController* c, RevazErevav::Vector2 targetPosition);
};

// A trigger 0.026 larger than the hero's box on every side; what enters or stays in it, what its
// ground rays find and the active room's moving platforms the hero's box stands on are told
// "HandleHit". The check runs in the early phase, the scripts' fixed step and the late phase.
class CharacterControllerHitSimulator : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CharacterControllerHitSimulator, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "CharacterControllerHitSimulator")
public:
    // Layers 10, 16 and 28.
    static constexpr int32_t kGroundMask = 0x10010400;

    void Awake();
    void Start();
    void OnDestroy();
    void FixedUpdate() { PerformCheck(); }
    void OnTriggerEnter(RevazErevav::Collider* c) { AnnounceTo(c); }
    void OnTriggerStay(RevazErevav::Collider* c) { AnnounceTo(c); }
    void HandleTobbinLevelChange(TobbinLevelChangeEvent*) { ResizeCollider(); }
    void ResizeCollider();
    void PerformCheck();
    void AnnounceTo(RevazErevav::Collider* c);

    RevazErevav::BoxCollider* m_characterControllerBoxCollider = nullptr;
    float m_skinWidth = 0.001f;
    float m_terrainDetectDistance = 0.025f;
    RaycastHitArray* m_cachedHits = nullptr;
    RevazErevav::BoxCollider* m_boxCollider = nullptr;

private:
    CvCallback* Check();
    void TellPlatformsUnderTheHero(RevazErevav::GameObject* hero);
};

// Development aid: moves a controller down or up with the arrow keys and beeps on landing.
class ICharacterControllerTester : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ICharacterControllerTester, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ICharacterControllerTester")
public:
    void Start();
    void Update();

    BaseController* m_controller = nullptr;
    bool m_grounded = false;
};

// Development aid: logs the measured velocity of its object once per interval.
class MeasureActualVelocity : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MeasureActualVelocity, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MeasureActualVelocity")
public:
    void Start();
    void Update();

    float m_measureEverySeconds = 1.0f;
    float m_endMeasureTime = 0.0f;
    float m_startMeasureTime = 0.0f;
    RevazErevav::Vector2 m_startPosition{};
};
}
