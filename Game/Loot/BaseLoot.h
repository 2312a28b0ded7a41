// What dropped items and coins share: BaseLoot settles a falling loot body on the terrain it lands
// on and puts it to sleep there, and primes its two guards at every throw. Beside it, each in its
// own header: DontFallThroughGround and DontGoThroughCeiling (the guards that put a small fast body
// back on the near side of a floor or a ceiling it crossed within one physics step) and
// TobbinDetector (the trigger that tells its loot object while the hero touches it). Uses the
// engine's physics queries and the pool's PrefabPoolable.
#pragma once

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
}
