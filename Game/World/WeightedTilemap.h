// Weighted tile maps: a platform of tiles between a top and a bottom marker that sinks under the
// weight of the characters standing on it (the hero weighs his form level) and rises back when
// relieved, carrying them; an id event switches the sinking off for good. Uses the character
// controllers' collider table, the game's pause state and clock, and the event bus.
#pragma once

#include "Game/Characters/LedgePlatform.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Vectors.h"

class IdEvent;
class sk2dTileMap;

namespace RevazErevav
{
class Collider;
}

namespace Corvane::Speck
{
struct ICharacterController;
class BaseController;

class WeightedTilemap : public RevazErevav::ScriptBehaviour, public virtual ILedgePlatform
{
    SCRIPT_CLASS(WeightedTilemap, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "WeightedTilemap")
public:
    using Controllers = ScriptVector<BaseController*>;
    static constexpr float kStripHeight = 0.001f;
    static constexpr float kStripAboveTop = 0.25f;
    static constexpr float kEndTolerance = 0.0001f;
    static constexpr float kMiddleSinkSpeed = -0.4f;
    static constexpr float kHeavySinkStart = -0.5f;
    static constexpr float kHeavySinkSpeed = -2.0f;
    static constexpr float kHeavySinkRate = 8.0f;
    static constexpr float kRiseSpeed = 3.0f;

    void Awake();
    // Builds the map, measures it and its test strip, takes the markers; sinking allowed.
    void Start();
    void OnEnable();
    void OnDisable();
    void FixedUpdate();

    // Controllers hanging on the platform's ledge count as standing on it.
    void AddObject(BaseController* controllerToAttach) override;
    void RemoveObject(BaseController* controllerToDetach) override;
    // The summed weight of the attached controllers and of those standing on the strip above the
    // platform's top; `collidersThatAreOnPlatform` lists them.
    int32_t CountWeights(const Controllers& manuallyAttached, Controllers& collidersThatAreOnPlatform);
    // The hero his form level, an IWeight its weight, a dead enemy 0, anything else 1.
    int32_t GetWeightOf(ICharacterController* controller);
    bool IntersectsHorizontally(ICharacterController* controller);
    static bool get_paused();
    void HandleIdEvent(IdEvent* e);

    sk2dTileMap* m_tileMap = nullptr;
    RevazErevav::Transform* m_topLocation = nullptr;
    RevazErevav::Transform* m_bottomLocation = nullptr;
    ScriptString* deactivateEventId = nullptr;
    ScriptVector<RevazErevav::Collider*> m_thingsWeHit;
    Controllers m_thingsToMove;
    RevazErevav::Bounds m_controllerTestBounds;
    Controllers manuallyAttachedObjects;
    RevazErevav::Bounds m_bounds;
    RevazErevav::Vector2 m_bottomPosition{};
    RevazErevav::Vector2 m_topPosition{};
    float m_speed = 0.0f;
    bool activated = true;

private:
    void UpdateSpeed(int32_t weight, float dt);
};
}
