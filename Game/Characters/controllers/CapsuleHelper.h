// CapsuleHelper: ray-cast queries around a capsule lying in the x-y plane with its axis along the
// body's up, for the engine's capsule character controller and for any ICapsule: contact flags and
// lists per side, reaching 0.0505 beyond the surface, and the colliders reaching into the capsule
// (`InsideHit`: its end circles, then its straight part). The flag queries cast until one hits; the
// lists and inside queries answer fresh arrays of every hit in ray order. No state is kept.
#pragma once

#include "Game/Characters/controllers/CharacterControllerFaces.h"

namespace Corvane::Speck
{
class CapsuleHelper : public ScriptObject
{
    SCRIPT_CLASS(CapsuleHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck", "CapsuleHelper")
public:
    static constexpr float _defaultSkinThickness = 0.0505f;
    using Controller = RevazErevav::CharacterController;

    // The larger of the height and the diameter.
    static float GetHeight(Controller* controller);
    // The centres of the end circles; a missing controller logs a warning and gives zeros.
    static bool GetCapsulePoints(Controller* controller, RevazErevav::Vector3& topPoint,
                                 RevazErevav::Vector3& bottomPoint);

    static RaycastHitArray* GetLeftHits(ICapsule* capsule, int32_t bitLayermask) { return GetLeftHits(capsule, 0.0f, bitLayermask); }
    static RaycastHitArray* GetLeftHits(ICapsule* capsule, float distance, int32_t bitLayermask);
    static RaycastHitArray* GetRightHits(ICapsule* capsule, int32_t bitLayerMask) { return GetRightHits(capsule, 0.0f, bitLayerMask); }
    static RaycastHitArray* GetRightHits(ICapsule* capsule, float distance, int32_t bitLayerMask);
    static RaycastHitArray* GetTopHits(ICapsule* capsule, int32_t bitLayerMask);
    static RaycastHitArray* GetBottomHits(ICapsule* capsule, int32_t bitLayerMask) { return GetBottomHits(capsule, 0.0f, bitLayerMask); }
    static RaycastHitArray* GetBottomHits(ICapsule* capsule, float distance, int32_t bitLayerMask);

    // The right downward ray, then the left one.
    static bool HitBelow(Controller* controller, int32_t bitLayerMask) { return HitBelow(controller, 0.0f, bitLayerMask); }
    static bool HitBelow(Controller* controller, float distanceBelowControllerToCheck, int32_t bitLayerMask);
    static bool HitBelow(ICapsule* capsule, int32_t bitLayerMask) { return HitBelow(capsule, 0.0f, bitLayerMask); }
    static bool HitBelow(ICapsule* capsule, float distanceBelowControllerToCheck, int32_t bitLayerMask);
    static bool HitBelowOnLeft(Controller* controller, float distanceBelowControllerToCheck, int32_t bitLayerMask);
    static bool HitBelowOnLeft(ICapsule* capsule, float distanceBelowControllerToCheck, int32_t bitLayerMask);
    static bool HitBelowOnRight(Controller* controller, float distanceBelowControllerToCheck, int32_t bitLayerMask);
    static bool HitBelowOnRight(ICapsule* capsule, float distanceBelowControllerToCheck, int32_t bitLayerMask);
    static bool HitAbove(Controller* controller, int32_t bitLayerMask);
    static bool HitAbove(ICapsule* capsule, int32_t bitLayerMask);
    static bool HitRight(Controller* controller, int32_t bitLayerMask);
    static bool HitRight(ICapsule* capsule, int32_t bitLayerMask);
    static bool HitLeft(Controller* controller, int32_t bitLayerMask);
    static bool HitLeft(ICapsule* capsule, int32_t bitLayerMask);

    static RaycastHitArray* InsideHit(Controller* controller, int32_t bitLayerMask);
    static RaycastHitArray* InsideHit(ICapsule* capsule, int32_t bitLayerMask);
};
}
