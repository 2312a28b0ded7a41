// What the physics' ray casts, casts and sweeps answer (the engine side of the script
// RaycastHit), and the raycast interface other engine modules use (PhysicsRaycast, the
// registered IRaycast).
#pragma once

#include <mutex>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/modules/IRaycast.h"

class Collider;
struct KitRaycastHit;
struct KitSweepHit;

struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    int faceID = 0;
    float distance = 0.0f;
    Vector2f uv;  // barycentric in the hit triangle; (0, 0) for casts and sweeps
    Collider* collider = nullptr;
};

// Ray casts replace an infinite distance by the largest finite float, casts and sweeps by
// this.
constexpr float kMaxCastDistance = 1e6f;
float RaycastDistance(float maxDistance);
float CastDistance(float maxDistance);

void ConvertKitHit(const KitRaycastHit& kitHit, RaycastHit& hit);
void ConvertSweepHit(const KitSweepHit& kitHit, float maxDistance, RaycastHit& hit);

class PhysicsRaycast final : public IRaycast
{
public:
    int Intersect(const RaycastSegment* segments, int count, RaycastBatchResult* results, uint32_t layerMask,
                  bool staticOnly) override;
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastInterfaceHit& hit) override;

    // The most shapes one batch test looks at.
    static constexpr int kMaxIntersectShapes = 256;

private:
    // Around each shape's ray test, so job threads may run batches side by side.
    std::mutex m_Lock;
};

// The registered interface: made and registered by the physics start-up, released by its
// shut-down.
void CreatePhysicsRaycast();
void DestroyPhysicsRaycast();
