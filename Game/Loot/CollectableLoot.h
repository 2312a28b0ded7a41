// A dropped item other than coins: thrown up from the drop's spot, it lands, can be picked up by
// the hero 0.25 s of game time after the drop, floats up for a second and goes back to the pool;
// one nobody picks up shrinks away after 4 to 6 s. Uses the inventory service, the game's sounds
// and the toolkit's tweens.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Loot/BaseLoot.h"

namespace Corvane::Speck
{
class CollectableLoot : public BaseLoot
{
    SCRIPT_CLASS(CollectableLoot, BaseLoot, kGameAssemblyName, "Corvane.Speck", "CollectableLoot")
public:
    static constexpr float kCollectableAfter = 0.25f;
    static constexpr float kShrinkTime = 0.25f;
    static constexpr float kDingHeight = 1.75f;
    static constexpr float kDingTime = 1.0f;

    // Prepares the item for a drop: its id, its throw, its pickup and its shrink timer.
    void Init(ScriptString* newLootId);
    // The detector's handler: gives the item once it may be picked up.
    void Award();
    // Back to the pool at once.
    void Disappear();
    void OnEnable() { m_deleteTime = -1.0f; }
    void Update();
    // The landing check, until the pickup has completed.
    void OnCollisionEnter(RevazErevav::Collision* c) override;

    bool get_touched() const { return touched; }
    bool get_awarded() const { return awarded; }
    ScriptString* get_itemId() const { return m_itemId; }
    bool get_isDisappearing() const { return m_isDisappearing; }

    float m_minDisappearTime = 4.0f;
    float m_maxDisappearTime = 6.0f;
    bool m_isDisappearing = false;
    ScriptString* m_itemId = nullptr;
    float m_deleteTime = -1.0f;
    float collectableGameTime = 0.0f;
    bool touched = false;
    bool awarded = false;

private:
    void DestroyTweens();
    CvCallback* AwardHandler();
};
}
