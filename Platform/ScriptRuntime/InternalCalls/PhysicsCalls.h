// The internal calls of RevazErevav.Physics: gravity, ray casts, the capsule cast and the sphere
// tests; lookup names and signatures, shared by the engine's bindings and the script side's
// call sites. Directions arrive as given: the engine normalises them.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Physics
{
// Gravity belongs to no object, so there is no instance pointer: the single argument is the record
// that receives the vector.
DECLARE_INTERNAL_CALL(INTERNAL_get_gravity, "RevazErevav.Physics::INTERNAL_get_gravity(RevazErevav.Vector3&)",
                      void(ScriptRecords::Vector3*));
// Takes the whole vector. To change one component, read the vector first: from (0, -10, 0), a y of
// -5 is set by passing (0, -5, 0).
DECLARE_INTERNAL_CALL(INTERNAL_set_gravity, "RevazErevav.Physics::INTERNAL_set_gravity(RevazErevav.Vector3&)",
                      void(const ScriptRecords::Vector3*));
// The hit record comes third, ahead of the float and the int32_t, whereas the 2D ray cast has its
// record last. The bool is returned apart from the record, so a caller can branch on it before
// reading the hit.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_Raycast,
                      "RevazErevav.Physics::INTERNAL_CALL_Internal_Raycast(RevazErevav.Vector3&,RevazErevav.Vector3&,"
                      "RevazErevav.RaycastHit&,System.Single,System.Int32)",
                      bool(const ScriptRecords::Vector3*, const ScriptRecords::Vector3*, ScriptRecords::RaycastHit*,
                           float, int32_t));
// Two vectors, a float, then a third vector: the three vector pointers have one type, so a swapped
// pair compiles. Keep to the order in the lookup name. The hit record follows the third vector,
// again ahead of the last float and int32_t.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_CapsuleCast,
                      "RevazErevav.Physics::INTERNAL_CALL_Internal_CapsuleCast(RevazErevav.Vector3&,RevazErevav.Vector3&,"
                      "System.Single,RevazErevav.Vector3&,RevazErevav.RaycastHit&,System.Single,System.Int32)",
                      bool(const ScriptRecords::Vector3*, const ScriptRecords::Vector3*, float,
                           const ScriptRecords::Vector3*, ScriptRecords::RaycastHit*, float, int32_t));
// The arguments of Internal_Raycast without the hit record, for callers that need no more than the
// bool.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_RaycastTest,
                      "RevazErevav.Physics::INTERNAL_CALL_Internal_RaycastTest(RevazErevav.Vector3&,RevazErevav.Vector3&,"
                      "System.Single,System.Int32)",
                      bool(const ScriptRecords::Vector3*, const ScriptRecords::Vector3*, float, int32_t));
// Takes the same arguments as Internal_RaycastTest but returns an array, so the two signatures
// differ in the result type alone.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_RaycastAll,
                      "RevazErevav.Physics::INTERNAL_CALL_RaycastAll(RevazErevav.Vector3&,RevazErevav.Vector3&,"
                      "System.Single,System.Int32)",
                      ScriptArray*(const ScriptRecords::Vector3*, const ScriptRecords::Vector3*, float, int32_t));
// One centre vector, a float and an int32_t, with the results in an array. CheckSphere takes the
// same three arguments and answers with a bool, which spares the caller an array when the
// colliders themselves do not matter.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_OverlapSphere,
                      "RevazErevav.Physics::INTERNAL_CALL_OverlapSphere(RevazErevav.Vector3&,System.Single,System.Int32)",
                      ScriptArray*(const ScriptRecords::Vector3*, float, int32_t));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_CheckSphere,
                      "RevazErevav.Physics::INTERNAL_CALL_CheckSphere(RevazErevav.Vector3&,System.Single,System.Int32)",
                      bool(const ScriptRecords::Vector3*, float, int32_t));
}

namespace InternalCalls::RaycastHit
{
// The texture coordinate at a hit of a mesh collider; (0, 0) for any other collider or none.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_CalculateRaycastTexCoord,
                      "RevazErevav.RaycastHit::INTERNAL_CALL_CalculateRaycastTexCoord(RevazErevav.Vector2&,"
                      "RevazErevav.Collider,RevazErevav.Vector2&,RevazErevav.Vector3&,System.Int32,System.Int32)",
                      void(ScriptRecords::Vector2*, ScriptObject*, const ScriptRecords::Vector2*,
                           const ScriptRecords::Vector3*, int32_t, int32_t));
}
