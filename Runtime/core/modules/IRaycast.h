// The physics ray-cast interface other modules reach through GetIRaycast (lens flares,
// particle collisions): closest-hit casts of one ray and batched segment tests against the
// active physics scene. The 3D physics registers its implementation; null without physics.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Vector3.h"

struct RaycastRay
{
    Vector3f origin;
    Vector3f direction; // unit length
};

struct RaycastInterfaceHit
{
    Vector3f point;
    Vector3f normal;
    int32_t colliderInstanceID = 0;
    // The collider's attached rigidbody, or the collider itself without one.
    int32_t bodyInstanceID = 0;
};

struct RaycastSegment
{
    uint32_t userData = 0; // not read by the test
    Vector3f start;
    Vector3f end;
};

struct RaycastSegmentHit
{
    uint32_t segmentIndex = 0;
    Vector3f point;
    Vector3f normal;
    int32_t colliderInstanceID = 0;
    int32_t bodyInstanceID = 0;
};

class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // The closest non-trigger hit of each segment; the number of segments hit.
    virtual int Intersect(const RaycastSegment* segments, int count, std::vector<RaycastSegmentHit>& results,
                          uint32_t layerMask, bool staticOnly) = 0;
    // The closest hit along the ray within maxDistance; false when nothing is hit.
    virtual bool Raycast(const RaycastRay& ray, float maxDistance, uint32_t layerMask, RaycastInterfaceHit& hit) = 0;
};
