// The collision module's record: collisions with up to six planes (each a transform's xz plane) or
// with the physics world through ray casts, the response (dampen, bounce, lifetime loss, kill
// speed) and whether the hits are recorded for "OnParticleCollision". The component shares the
// quality level's ray-cast budget among world-colliding systems each frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/camera/BitField.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/particles/CollisionVoxelCache.h"
#include "Runtime/particles/ParticleSystemModule.h"

class ParticleSystem;
class ParticleSystemParticles;
class ParticleSystemReadOnlyState;
class ParticleSystemState;
class Transform;

class CollisionModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxPlanes = 6;
    enum Type : int32_t
    {
        kPlanes = 0,
        kWorld = 1,
    };
    // 0 every particle every step; 1 medium and 2 low share the quality level's budget, and
    // low collides in one frame of five.
    enum Quality : int32_t
    {
        kQualityHigh = 0,
        kQualityMedium = 1,
        kQualityLow = 2,
    };

    CollisionModule() : ParticleSystemModule(false) { collidesWith.m_Bits = 0xFFFFFFFFu; }

    int32_t type = kPlanes;
    PPtr<Transform> planes[kMaxPlanes];
    float dampen = 0.0f;                 // share of speed lost at a hit, 0..1
    float bounce = 1.0f;                 // share of the normal speed kept, 0..2
    float energyLossOnCollision = 0.0f;  // share of the start lifetime lost per hit, 0..1
    float minKillSpeed = 0.0f;           // a colliding particle slower than this dies
    float particleRadius = 0.01f;        // distance kept from a plane, at least 0.01
    BitField collidesWith;               // layer mask of the world mode
    int32_t quality = kQualityHigh;
    float voxelSize = 0.5f;  // the hit cache's cell in x and z (y four times as tall)
    bool collisionMessages = false;

    // dampen to 0..1, bounce to 0..2, energyLossOnCollision to 0..1, particleRadius to >= 0.01.
    void CheckConsistency();

    // The frame's planes (each resolved transform's xz plane, its front where its up axis points)
    // in the simulation space / released after the frame.
    void BuildPlanes(const ParticleSystemReadOnlyState& readOnly, ParticleSystemState& state) const;
    static void FreeCollisionPlanes(ParticleSystemState& state);
    // Finds and resolves the collisions of the system's particles from `from` over a step of dt
    // that has already moved them; kills, collision and death children go through the system.
    void Update(ParticleSystem& system, ParticleSystemParticles& store, size_t from, float dt);

    // The hit cache of the medium and low qualities; lives as long as the module.
    CollisionVoxelCache cache;

    DECLARE_SERIALIZE(CollisionModule)
};

template <class TransferFunction>
void CollisionModule::Transfer(TransferFunction& transfer)
{
    static const char* const kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
    TransferEnabled(transfer);
    transfer.Transfer(type, "type");
    for (int i = 0; i < kMaxPlanes; ++i)
        transfer.Transfer(planes[i], kPlaneNames[i]);
    transfer.Transfer(dampen, "dampen");
    transfer.Transfer(bounce, "bounce");
    transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
    transfer.Transfer(minKillSpeed, "minKillSpeed");
    transfer.Transfer(particleRadius, "particleRadius");
    transfer.Align();
    transfer.Transfer(collidesWith, "collidesWith");
    transfer.Transfer(quality, "quality");
    transfer.Align();
    transfer.Transfer(voxelSize, "voxelSize");
    transfer.Transfer(collisionMessages, "collisionMessages");
}
