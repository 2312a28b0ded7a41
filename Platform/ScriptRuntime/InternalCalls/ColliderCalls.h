// The internal calls of RevazErevav.Collider, its shapes (box, sphere, capsule, mesh) and the
// character controller: lookup names and signatures, shared by the engine's bindings and the
// script side's call sites. Reference arguments (material, mesh) may be null: that clears them.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Collider
{
// Collider has its own enabled pair, although Behaviour declares the same member names. The class
// is part of the lookup name, so both pairs must be bound.
DECLARE_INTERNAL_CALL(get_enabled,
                      "RevazErevav.Collider::get_enabled()",
                      bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_enabled,
                      "RevazErevav.Collider::set_enabled(System.Boolean)",
                      void(ScriptObject*, bool));
// Read-only in this group: no call here assigns the body.
DECLARE_INTERNAL_CALL(get_attachedRigidbody,
                      "RevazErevav.Collider::get_attachedRigidbody()",
                      ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_isTrigger,
                      "RevazErevav.Collider::get_isTrigger()",
                      bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_isTrigger,
                      "RevazErevav.Collider::set_isTrigger(System.Boolean)",
                      void(ScriptObject*, bool));
// Reading goes through material and writing through sharedMaterial; this group has no matching
// partner for either. Do not treat the two as a getter and setter of one property.
DECLARE_INTERNAL_CALL(get_material,
                      "RevazErevav.Collider::get_material()",
                      ScriptObject*(ScriptObject*));
// The closest point is returned by value, while the camera conversions write theirs through a
// pointer. The single Vector3& in the name is therefore the input point, which the const pointer
// confirms.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_ClosestPointOnBounds,
                      "RevazErevav.Collider::INTERNAL_CALL_ClosestPointOnBounds(RevazErevav.Collider,RevazErevav.Vector3&)",
                      ScriptRecords::Vector3(ScriptObject*, const ScriptRecords::Vector3*));
// Both arguments are ScriptObject pointers, collider first, material second.
DECLARE_INTERNAL_CALL(set_sharedMaterial,
                      "RevazErevav.Collider::set_sharedMaterial(RevazErevav.PhysicMaterial)",
                      void(ScriptObject*, ScriptObject*));
// The box is written into the caller's record through the pointer. Bounds is the same record type
// that the calls of InternalCalls::Bounds take, so the result can be passed on to them.
DECLARE_INTERNAL_CALL(INTERNAL_get_bounds,
                      "RevazErevav.Collider::INTERNAL_get_bounds(RevazErevav.Bounds&)",
                      void(ScriptObject*, ScriptRecords::Bounds*));
// The name marks both the ray and the hit with &, but only the ray is const: it goes in and the
// hit comes out. The bool is returned apart from the hit record, so check it before using the hit.
// The float is passed by value and is input only.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_Raycast,
                      "RevazErevav.Collider::INTERNAL_CALL_Internal_Raycast(RevazErevav.Collider,RevazErevav.Ray&,RevazErevav.RaycastHit&,System.Single)",
                      bool(ScriptObject*, const ScriptRecords::Ray*, ScriptRecords::RaycastHit*, float));
}

namespace InternalCalls::BoxCollider
{
// Vectors cross as pointers in the collider groups, where the camera and bounds inputs use
// references. A call site here has to write the address of its vector.
DECLARE_INTERNAL_CALL(INTERNAL_get_center,
                      "RevazErevav.BoxCollider::INTERNAL_get_center(RevazErevav.Vector3&)",
                      void(ScriptObject*, ScriptRecords::Vector3*));
// Replaces the whole vector. To move one axis, read the center, edit it and write it back: (0, 1,
// 0) with y set to 2 is passed as (0, 2, 0).
DECLARE_INTERNAL_CALL(INTERNAL_set_center,
                      "RevazErevav.BoxCollider::INTERNAL_set_center(RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*));
// Has the same signature as INTERNAL_get_center, so a center and a size can be confused without a
// compile error.
DECLARE_INTERNAL_CALL(INTERNAL_get_size,
                      "RevazErevav.BoxCollider::INTERNAL_get_size(RevazErevav.Vector3&)",
                      void(ScriptObject*, ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_set_size,
                      "RevazErevav.BoxCollider::INTERNAL_set_size(RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*));
}

namespace InternalCalls::SphereCollider
{
// The member names repeat those of BoxCollider, and the signatures match as well. Qualify the
// namespace at the call site, because the wrong one would still compile.
DECLARE_INTERNAL_CALL(INTERNAL_get_center,
                      "RevazErevav.SphereCollider::INTERNAL_get_center(RevazErevav.Vector3&)",
                      void(ScriptObject*, ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_set_center,
                      "RevazErevav.SphereCollider::INTERNAL_set_center(RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*));
// A single float, where the box describes its extent with a whole vector.
DECLARE_INTERNAL_CALL(get_radius,
                      "RevazErevav.SphereCollider::get_radius()",
                      float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_radius,
                      "RevazErevav.SphereCollider::set_radius(System.Single)",
                      void(ScriptObject*, float));
}

namespace InternalCalls::CapsuleCollider
{
// The only call of this group: a script can set the capsule's radius through it but not read it
// back.
DECLARE_INTERNAL_CALL(set_radius,
                      "RevazErevav.CapsuleCollider::set_radius(System.Single)",
                      void(ScriptObject*, float));
}

namespace InternalCalls::MeshCollider
{
// Returns an untyped ScriptObject pointer. Since a mesh may be cleared by passing null to the
// setter, callers should be ready for a collider without one.
DECLARE_INTERNAL_CALL(get_sharedMesh,
                      "RevazErevav.MeshCollider::get_sharedMesh()",
                      ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_sharedMesh,
                      "RevazErevav.MeshCollider::set_sharedMesh(RevazErevav.Mesh)",
                      void(ScriptObject*, ScriptObject*));
// This flag and the next are write-only here, unlike the mesh itself, which has both directions.
DECLARE_INTERNAL_CALL(set_convex,
                      "RevazErevav.MeshCollider::set_convex(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(set_smoothSphereCollisions,
                      "RevazErevav.MeshCollider::set_smoothSphereCollisions(System.Boolean)",
                      void(ScriptObject*, bool));
}

namespace InternalCalls::CharacterController
{
// Returns a bool, while INTERNAL_CALL_Move returns an int32_t for the same arguments. The two are
// not interchangeable.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_SimpleMove,
                      "RevazErevav.CharacterController::INTERNAL_CALL_SimpleMove(RevazErevav.CharacterController,RevazErevav.Vector3&)",
                      bool(ScriptObject*, const ScriptRecords::Vector3*));
// Keep the result as an integer. Stored in a bool, 1 and 4 both become true and the difference
// between them is lost.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Move,
                      "RevazErevav.CharacterController::INTERNAL_CALL_Move(RevazErevav.CharacterController,RevazErevav.Vector3&)",
                      int32_t(ScriptObject*, const ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(get_isGrounded,
                      "RevazErevav.CharacterController::get_isGrounded()",
                      bool(ScriptObject*));
// The name says flags and the type is int32_t, so test it bit by bit instead of comparing it with
// one value.
DECLARE_INTERNAL_CALL(get_collisionFlags,
                      "RevazErevav.CharacterController::get_collisionFlags()",
                      int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_radius,
                      "RevazErevav.CharacterController::get_radius()",
                      float(ScriptObject*));
// Radius and height are set by separate calls, so a script that resizes both passes through a
// state with one new and one old value.
DECLARE_INTERNAL_CALL(set_radius,
                      "RevazErevav.CharacterController::set_radius(System.Single)",
                      void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_height,
                      "RevazErevav.CharacterController::get_height()",
                      float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_height,
                      "RevazErevav.CharacterController::set_height(System.Single)",
                      void(ScriptObject*, float));
// The center and the properties below it have setters only, while radius and height above can also
// be read. A script that needs the old value has to keep its own copy.
DECLARE_INTERNAL_CALL(INTERNAL_set_center,
                      "RevazErevav.CharacterController::INTERNAL_set_center(RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(set_slopeLimit,
                      "RevazErevav.CharacterController::set_slopeLimit(System.Single)",
                      void(ScriptObject*, float));
// Same signature as set_slopeLimit, so the name alone keeps the two floats apart.
DECLARE_INTERNAL_CALL(set_stepOffset,
                      "RevazErevav.CharacterController::set_stepOffset(System.Single)",
                      void(ScriptObject*, float));
// A separate switch from Collider::set_enabled: it has its own lookup name and needs its own
// binding.
DECLARE_INTERNAL_CALL(set_detectCollisions,
                      "RevazErevav.CharacterController::set_detectCollisions(System.Boolean)",
                      void(ScriptObject*, bool));
}
