// Coins (the game's pixels): each VaderLoot is thrown up, becomes collectable 0.3 s of game time
// later, and when the hero touches it adds its value to the inventory, flies to the HUD's loot
// chest and goes back to the pool; one nobody collects shrinks away after 4 to 6 s. The HUD stands
// above the play areas, so a coin finds its target through ILootChestTarget. A drop's coins come
// from VaderFactory (its own header).
#pragma once

#include "Game/Events/EventTypes.h"
#include "Game/Loot/BaseLoot.h"

class TweenPosition;
class TweenScale;

namespace RevazErevav
{
class AudioClip;
class Camera;
}

namespace Corvane::Speck
{
class VaderLoot : public BaseLoot
{
    SCRIPT_CLASS(VaderLoot, BaseLoot, kGameAssemblyName, "Corvane.Speck", "VaderLoot")
public:
    static constexpr float _flyToChestTime = 1.0f;

    void Deactivate() override;
    void Activate() override;
    // Not in the step it was thrown from, so a coin does not settle on what it leaves.
    void OnCollisionEnter(RevazErevav::Collision* c) override;
    virtual void Reward();
    virtual void FlyToHudCounter();

    void ReadyForTheWorld();
    void Init() { ReadyForTheWorld(); }
    // Public: the sponge and the magnet bracelet collect the coins they pull in.
    void GetCollected();
    void HandleTobbinDetected();
    void HandleRoomChange(RoomChangeEvent* e);
    void OnEnable();
    void OnDisable();
    void FixedUpdate() { m_justActivated = false; }
    void Update();

    bool get_collected() const { return collected; }
    RevazErevav::Vector2 get_hudViewportPosition() const { return hudViewportPosition; }

    // Looked up again whenever the cached object is gone.
    static RevazErevav::Camera* get_hudCamera();
    static RevazErevav::Transform* get_lootChestTarget();

    float m_waitUntilCollectableTime = 0.3f;
    float m_minDisappearTime = 4.0f;
    float m_maxDisappearTime = 6.0f;
    RevazErevav::AudioClip* m_collectedSfx = nullptr;
    int32_t coinValue = 5;
    bool m_justActivated = false;
    float m_deleteTime = 0.0f;
    float m_collectableTime = 0.0f;
    bool m_collectable = false;
    bool m_disappearing = false;
    float m_timeToDisappear = 0.0f;
    RevazErevav::Vector2 hudViewportPosition;
    TweenPosition* tweener = nullptr;
    TweenScale* scaleTweener = nullptr;
    bool collected = false;

    static inline RevazErevav::Transform* m_lootChestTarget = nullptr;
    static inline RevazErevav::Camera* m_hudCamera = nullptr;

private:
    bool FlightUnderWay() const;
};
}
