// Box bodies probed by ray fans: `BoxHelper`, the static casts every box query of the controller
// contract goes to (contact flags, hit lists per side, the box sweep in any direction) with the
// reference box mover that walks slopes and keeps a skin gap from the ground. Fans start inside
// the box and rely on rays passing over the collider that holds their origin; the sweep starts on
// the box's faces and passes over the box's own collider itself.
// The sweep and the downward queries write into static buffers (not re-entrant, main thread only).
#pragma once

#include "Game/Characters/controllers/CharacterControllerFaces.h"

namespace Corvane::Speck
{
class BoxHelper : public ScriptObject
{
    SCRIPT_CLASS(BoxHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck", "BoxHelper")
public:
    static constexpr int32_t _horizontalRays = 4;
    static constexpr int32_t _verticalRays = 3;
    static constexpr float _defaultSkinThickness = 0.001f;

    // Side fans: four rays from the vertical centre line (top, a third and two thirds down,
    // bottom), reaching `distance` beyond the side.
    static RaycastHitArray* GetLeftHits(IBox* box, float distance, int32_t bitLayermask);
    static RaycastHitArray* GetRightHits(IBox* box, int32_t bitLayerMask) { return GetRightHits(box, 0.0f, bitLayerMask); }
    static RaycastHitArray* GetRightHits(IBox* box, float distance, int32_t bitLayerMask);
    // Vertical fans: three rays from the horizontal centre line (left, centre, right).
    static RaycastHitArray* GetTopHits(IBox* box, float distance, int32_t bitLayerMask);
    // The nearest hit of each downward ray that hits, in ray order, into `hits` (replaced by an
    // array of exactly the count when shorter; later entries keep their contents).
    static int32_t GetBottomHits(IBox* box, float distance, int32_t bitLayerMask, RaycastHitArray*& hits);
    static bool HitBelow(IBox* box, int32_t bitLayerMask) { return HitBelow(box, 0.0f, bitLayerMask); }
    static bool HitBelow(IBox* box, float distanceBelowControllerToCheck, int32_t bitLayerMask);
    static bool HitAbove(IBox* box, int32_t bitLayerMask) { return HitAbove(box, 0.0f, bitLayerMask); }
    static bool HitAbove(IBox* box, float distance, int32_t bitLayerMask);
    static bool HitRight(IBox* box, int32_t bitLayerMask) { return HitRight(box, 0.0f, bitLayerMask); }
    static bool HitRight(IBox* box, float distance, int32_t bitLayerMask);
    static bool HitLeft(IBox* box, int32_t bitLayerMask) { return HitLeft(box, 0.0f, bitLayerMask); }
    static bool HitLeft(IBox* box, float distance, int32_t bitLayerMask);
    static bool HitBelowOnLeft(IBox* box, float distance, int32_t bitLayerMask);
    static bool HitBelowOnRight(IBox* box, float distance, int32_t bitLayerMask);
    // The box swept along `worldDirection`: the nearest hit of ten perimeter rays (the box's own
    // collider passed over), the earliest ray on equal distances. A negative distance is a logged
    // error and no hit.
    static bool BoxCast(IBox* box, RevazErevav::Vector2 worldDirection, RevazErevav::RaycastHit& hitInfo,
                        float distance, int32_t bitLayerMask);
    // Whether any of the same rays hits anything, own collider included; no distance check.
    static bool BoxCast(IBox* box, RevazErevav::Vector2 worldDirection, float distance, int32_t bitLayerMask);
    static void Move(IBoxCharacterController* boxController, RevazErevav::Vector2 displacement);
    static void AttemptHorizontalMovement(IBoxCharacterController* boxController, RevazErevav::Vector2 displacement);
    static void HorizontalSlopeMovement(IBoxCharacterController* boxController, float deltaX,
                                        const RevazErevav::RaycastHit& blockingHitInfo);
    static void MovePositionInDirection(IBoxCharacterController* boxController, RevazErevav::Vector2 direction,
                                        float deltaX);
    // Steeper than 45 degrees; (n, n) exactly is a walkable slope.
    static bool NormalIsFromWall(RevazErevav::Vector2 normal);

    static RaycastHitArray* get_bottomHitsBuffer();
    static RaycastHitArray* get_cachedBottomHitsBuffer();

    static inline RaycastHitArray* m_bottomHits = nullptr;
    static inline RevazErevav::Vector2 raycastStartPositions[10] = {};
    static inline RevazErevav::RaycastHit newRaycastHit{};
    static inline RevazErevav::RaycastHit lastHit{};
    static inline RaycastHitArray* m_cachedBottomHits = nullptr;

private:
    static void KeepSkinWidthAwayBottom(IBoxCharacterController* boxController);
};

// A ray of the plane, z = 0, through the script-side physics.
bool PlaneRaycast(RevazErevav::Vector2 origin, RevazErevav::Vector2 direction, RevazErevav::RaycastHit& hit,
                  float distance, int32_t layerMask);
bool PlaneRaycast(RevazErevav::Vector2 origin, RevazErevav::Vector2 direction, float distance, int32_t layerMask);
RaycastHitArray* PlaneRaycastAll(RevazErevav::Vector2 origin, RevazErevav::Vector2 direction, float distance,
                                 int32_t layerMask);
// The arrays' hits in order, as one fresh array.
RaycastHitArray* JoinHits(RaycastHitArray* const* parts, int32_t count);
}
