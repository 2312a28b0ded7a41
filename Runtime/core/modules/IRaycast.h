// IRaycast: the ray tests other engine modules (lens flares, particle collision) ask of the
// 3D physics without depending on it. The physics registers one instance from its start-up
// to its shut-down (SetIRaycast); GetIRaycast() is null without the 3D physics. Intersect
// may run on several threads at once.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector3.h"

// A ray: an origin and a unit direction.
struct Ray
{
    Vector3f origin;
    Vector3f direction;
};

// What a ray hit: the point, the surface normal, the hit collider's instance id and the
// instance id of the body it belongs to (its rigidbody, or the collider itself).
struct RaycastInterfaceHit
{
    Vector3f point;
    Vector3f normal;
    int colliderInstanceID = 0;
    int bodyInstanceID = 0;
};

// A segment of a batch test; the leading word is the caller's and not read.
struct RaycastSegment
{
    int userData = 0;
    Vector3f start;
    Vector3f end;
};

// A segment the batch test found a hit for, by its index in the input.
struct RaycastBatchResult
{
    int segmentIndex = 0;
    RaycastInterfaceHit hit;
};

class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // The closest non-trigger hit of every segment, at most one result per segment (results
    // must hold count entries), in input order; the number of results. Only static shapes
    // with staticOnly.
    virtual int Intersect(const RaycastSegment* segments, int count, RaycastBatchResult* results, uint32_t layerMask,
                          bool staticOnly) = 0;
    // The closest hit of the ray within maxDistance among the layers of the mask.
    virtual bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastInterfaceHit& hit) = 0;
};
