// The 2D physics as an engine module. One world (the library's, with a static ground body at
// the origin for colliders and joints without a rigid body) lives from the initialisation of the
// Physics2DSettings class to its clean-up. Physics2DManager (the module's IPhysics2D) runs the
// fixed step (step the world, write the simulated poses back to the transforms parents first,
// report contacts), interpolates or extrapolates bodies once per frame, filters contacts by the
// layer matrix, triggers and ignored pairs, and answers the queries of Physics2DQueries.h.
// Uses the library adapter, the settings, the rigid bodies, colliders and collision listener.
#pragma once

#include <cstdint>
#include <vector>

#include <sparsehash/dense_hash_set>

#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/modules/IPhysics2D.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/physics2d/CollisionListener2D.h"
#include "Runtime/physics2d/Physics2DQueries.h"
#include "Runtime/physics2d/box2d/Box2DBody.h"

class Box2DWorld;
class Collider2D;
class Physics2DManager;
class Rigidbody2D;
struct Ray;

// Module life: the class callbacks of Physics2DSettings call these.
void InitializePhysics2DModule();
void CleanupPhysics2DModule();
void CreatePhysics2DWorld(const Vector2f& gravity);
void DestroyPhysics2DWorld();
// After a scene unload: a world holding nothing but a bare ground body is replaced by a fresh one
// with the settings' gravity.
void ResetPhysics2DWorldIfEmpty();

// Null (or an empty handle) while the module is not running.
Physics2DManager* GetPhysics2DManager();
Box2DWorld* GetPhysics2DWorld();
Box2DBody GetPhysics2DGroundBody();
CollisionListener2D* GetCollisionListener2D();

// The player's steps: each does nothing while the module is not running.
void Physics2DFixedUpdate();
void Physics2DInterpolateBodies();

class Physics2DManager final : public IPhysics2D
{
public:
    static constexpr int kDepthListCount = 64;

    Physics2DManager();
    ~Physics2DManager() override;

    void FixedUpdate() override;
    void InterpolateBodies() override;
    ScriptObject* ConvertCollision2D(void* contactRecord) override;

    // Files the body by its transform's depth (63 and deeper share the last list), moving it
    // from another list; both lists are rebuilt in order by the next fixed step.
    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);
    // False while the module itself writes poses: colliders and awake dynamic bodies then ignore
    // their transforms' changes.
    bool GetCollidersFollowTransforms() const { return m_CollidersFollowTransforms != 0; }

    // Pairs of colliders whose contacts are suppressed, unordered.
    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;
    void SetIgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore);
    void RemoveIgnoredCollisions(const Collider2D& collider);

    // The collision listener's operations of the same names.
    void MarkColliderContacts(const Collider2D& collider, CollisionPairState state);
    void RemoveColliderContacts(const Collider2D& collider);
    void RemoveRigidbodyContacts(const Rigidbody2D& body);

    // Queries. Directions are normalised here (a zero direction stays zero); a distance of
    // +infinity casts 100000 units and reports distances as fractions; depth ranges of
    // infinities become the largest finite floats, and a reversed range is swapped.
    // RaycastAll and LinecastAll append to the caller's list and return how many they added;
    // GetRayIntersectionAll and OverlapPointAll clear theirs first.
    int Raycast(const Vector2f& origin, const Vector2f& direction, int layerMask, RaycastHit2D* results,
                int maxResults, float distance, float minDepth, float maxDepth);
    int RaycastAll(const Vector2f& origin, const Vector2f& direction, int layerMask, RaycastHit2DList& hits,
                   float distance, float minDepth, float maxDepth);
    int LinecastAll(const Vector2f& start, const Vector2f& end, int layerMask, RaycastHit2DList& hits,
                    float minDepth, float maxDepth);
    int GetRayIntersection(const Ray& ray, int layerMask, RaycastHit2D* results, int maxResults, float distance);
    int GetRayIntersectionAll(const Ray& ray, int layerMask, RaycastHit2DList& hits, float distance);
    Collider2D* OverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth);
    int OverlapPointAll(const Vector2f& point, int layerMask, Collider2DList& colliders, float minDepth,
                        float maxDepth);

private:
    struct IgnoredPair
    {
        int32_t first;
        int32_t second;
        bool operator==(const IgnoredPair& other) const { return first == other.first && second == other.second; }
    };
    struct IgnoredPairHash
    {
        size_t operator()(const IgnoredPair& pair) const;
    };

    static IgnoredPair PairOf(const Collider2D& a, const Collider2D& b);
    void SetColliderTransformMessages(bool enabled);

    List<Rigidbody2D> m_DepthLists[kDepthListCount];
    List<Rigidbody2D> m_InterpolationList;
    google::dense_hash_set<IgnoredPair, IgnoredPairHash> m_IgnoredPairs;
    std::vector<ClassID> m_ColliderClassIDs;
    uint8_t m_CollidersFollowTransforms = 1;
    uint8_t m_BodyListsChanged = 1;
};
