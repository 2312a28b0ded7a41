// The internal calls of the 2D physics: the queries of RevazErevav.Physics2D and the members of the
// 2D colliders that scripts set; lookup names and signatures, shared by the engine's bindings and
// the script side's call sites. Directions arrive as given (the engine normalises them) and
// depth limits as given (the engine turns infinities into the largest floats and orders them).
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Physics2D
{
// The first hit, written whole into the record; a miss leaves the record as it was.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_Raycast,
                      "RevazErevav.Physics2D::INTERNAL_CALL_Internal_Raycast(RevazErevav.Vector2&,RevazErevav.Vector2&,"
                      "System.Single,System.Int32,System.Single,System.Single,RevazErevav.RaycastHit2D&)",
                      void(const ScriptRecords::Vector2*, const ScriptRecords::Vector2*, float, int32_t, float, float,
                           ScriptRecords::RaycastHit2D*));
// A new array of every hit, nearest first; empty when nothing is hit.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_RaycastAll,
                      "RevazErevav.Physics2D::INTERNAL_CALL_RaycastAll(RevazErevav.Vector2&,RevazErevav.Vector2&,"
                      "System.Single,System.Int32,System.Single,System.Single)",
                      ScriptArray*(const ScriptRecords::Vector2*, const ScriptRecords::Vector2*, float, int32_t, float,
                                   float));
// Writes at most as many hits as the array holds (none for a null array); the count written.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_GetRayIntersectionNonAlloc,
                      "RevazErevav.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc(RevazErevav.Ray&,"
                      "RevazErevav.RaycastHit2D[],System.Single,System.Int32)",
                      int32_t(const ScriptRecords::Ray*, ScriptArray*, float, int32_t));
// The collider of lowest depth containing the point, or null.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_OverlapPoint,
                      "RevazErevav.Physics2D::INTERNAL_CALL_OverlapPoint(RevazErevav.Vector2&,System.Int32,System.Single,"
                      "System.Single)",
                      ScriptObject*(const ScriptRecords::Vector2*, int32_t, float, float));
// A new array of every collider containing the point, by ascending depth; empty when none.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_OverlapPointAll,
                      "RevazErevav.Physics2D::INTERNAL_CALL_OverlapPointAll(RevazErevav.Vector2&,System.Int32,"
                      "System.Single,System.Single)",
                      ScriptArray*(const ScriptRecords::Vector2*, int32_t, float, float));
}

namespace InternalCalls::Collider2D
{
DECLARE_INTERNAL_CALL(set_isTrigger, "RevazErevav.Collider2D::set_isTrigger(System.Boolean)",
                      void(ScriptObject*, bool));
// Null when the collider's fixtures sit on no rigid body.
DECLARE_INTERNAL_CALL(get_attachedRigidbody, "RevazErevav.Collider2D::get_attachedRigidbody()",
                      ScriptObject*(ScriptObject*));
// Only stored: the fixtures take it when they are next built. Null clears it.
DECLARE_INTERNAL_CALL(set_sharedMaterial, "RevazErevav.Collider2D::set_sharedMaterial(RevazErevav.PhysicsMaterial2D)",
                      void(ScriptObject*, ScriptObject*));
}

namespace InternalCalls::BoxCollider2D
{
DECLARE_INTERNAL_CALL(INTERNAL_set_center, "RevazErevav.BoxCollider2D::INTERNAL_set_center(RevazErevav.Vector2&)",
                      void(ScriptObject*, const ScriptRecords::Vector2*));
DECLARE_INTERNAL_CALL(INTERNAL_set_size, "RevazErevav.BoxCollider2D::INTERNAL_set_size(RevazErevav.Vector2&)",
                      void(ScriptObject*, const ScriptRecords::Vector2*));
}

namespace InternalCalls::EdgeCollider2D
{
// Fewer than 2 points are refused with an error and the old edge kept.
DECLARE_INTERNAL_CALL(set_points, "RevazErevav.EdgeCollider2D::set_points(RevazErevav.Vector2[])",
                      void(ScriptObject*, ScriptArray*));
}

namespace InternalCalls::PolygonCollider2D
{
// The collider becomes one path of the points.
DECLARE_INTERNAL_CALL(set_points, "RevazErevav.PolygonCollider2D::set_points(RevazErevav.Vector2[])",
                      void(ScriptObject*, ScriptArray*));
}
