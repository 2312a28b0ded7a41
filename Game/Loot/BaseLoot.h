// What dropped items and coins share: BaseLoot settles a falling loot body on the terrain it lands
// on and puts it to sleep there; DontFallThroughGround and DontGoThroughCeiling catch a small fast
// body that crossed a floor or a ceiling within one physics step and put it back on the near side;
// TobbinDetector, a trigger on a child object, tells its loot object while the hero touches it.
// Uses the engine's physics queries and the pool's PrefabPoolable.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Presentation/PrefabPoolable.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class DontFallThroughGround;
class DontGoThroughCeiling;
class TobbinDetector;

class BaseLoot : public PrefabPoolable
{
    SCRIPT_CLASS(BaseLoot, PrefabPoolable, kGameAssemblyName, "Corvane.Speck", "BaseLoot")
public:
    // The landing check looks for terrain (layer 10) only.
    static constexpr int32_t _collisionMask = 1024;

    void Awake();
    // Primes and enables both guards at the spot; called at every throw, so a pooled body never
    // compares with a position from its previous life.
    void InitDonts(RevazErevav::Vector2 startPosition);
    // Settles the body on what it touched when terrain lies just below it; otherwise it goes on
    // bouncing under physics.
    virtual void OnCollisionEnter(RevazErevav::Collision* c);
    void GoToGroundAndSleep(RevazErevav::Collider* c);

    TobbinDetector* m_tobbinDetector = nullptr;
    DontFallThroughGround* m_dontFallComponent = nullptr;
    DontGoThroughCeiling* m_dontGoThroughCeiling = nullptr;
};

// The floor guard: once per physics step, a body that moved down since the last step casts a ray
// from its bottom then to its bottom now; a floor in between puts it back on top, still and asleep.
class DontFallThroughGround : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DontFallThroughGround, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DontFallThroughGround")
public:
    // Terrain (10) and the solid level objects (16).
    static constexpr int32_t kDefaultLayers = 66560;

    void UpdatePosition(RevazErevav::Vector2 currentWorldPosition);
    void FixedUpdate();

    int32_t m_collisionLayers = kDefaultLayers;
    RevazErevav::Vector2 m_bottomPositionLastFrame;
    bool m_colliderEnabledLastFrame = false;
};

// The ceiling guard, the floor guard's mirror: a body that moved up through a ceiling is put back
// below it with no speed, but left awake so that it falls back.
class DontGoThroughCeiling : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DontGoThroughCeiling, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DontGoThroughCeiling")
public:
    void UpdatePosition(RevazErevav::Vector2 currentWorldPosition);
    void FixedUpdate();

    int32_t m_collisionLayers = DontFallThroughGround::kDefaultLayers;
    RevazErevav::Vector2 m_topPositionLastFrame;
    bool m_colliderEnabledLastFrame = false;
};

// Raises TobbinDetected on every physics step the hero's own collider overlaps the trigger; the
// handlers ignore repeats themselves.
class TobbinDetector : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinDetector, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "TobbinDetector")
public:
    void Awake();
    // In a development build, a detector that is no trigger is reported and made one.
    void Start();
    void OnTriggerStay(RevazErevav::Collider* incomingCollider);
    void DispatchTobbinDetected();
    // Handlers take no arguments: (const CvCallback&).
    void add_TobbinDetected(CvCallback* handler) { TobbinDetected.push_back(handler); }
    void remove_TobbinDetected(CvCallback* handler) { RemoveLastSame(TobbinDetected, handler); }

    RevazErevav::Collider* m_cachedCollider = nullptr;
    CvCallbackList TobbinDetected;
};
}
