// A trigger 0.026 larger than the hero's box on every side; what enters or stays in it, what its
// ground rays find and the active room's moving platforms the hero's box stands on are told
// "HandleHit". The check runs in the early phase, the scripts' fixed step and the late phase.
#pragma once

#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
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
}
