// The internal calls of RevazErevav.Rigidbody and RevazErevav.Joint: lookup names and
// signatures, shared by the engine's bindings and the script side's call sites. Force modes
// cross as their integer values.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Rigidbody
{
// The velocity is written into the caller's record. The first pointer is the body, which the
// lookup name leaves out because this is an instance method.
DECLARE_INTERNAL_CALL(INTERNAL_get_velocity,
                      "RevazErevav.Rigidbody::INTERNAL_get_velocity(RevazErevav.Vector3&)",
                      void(ScriptObject*, ScriptRecords::Vector3*));
// Replaces the whole vector. To change y alone, read the velocity first: (3, 0, 1) with a y of 5
// is passed as (3, 5, 1).
DECLARE_INTERNAL_CALL(INTERNAL_set_velocity,
                      "RevazErevav.Rigidbody::INTERNAL_set_velocity(RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(get_mass,
                      "RevazErevav.Rigidbody::get_mass()",
                      float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_mass,
                      "RevazErevav.Rigidbody::set_mass(System.Single)",
                      void(ScriptObject*, float));
// Like freezeRotation, this flag has a setter but no getter here, whereas isKinematic has both. A
// script that needs the current value has to remember what it set.
DECLARE_INTERNAL_CALL(set_useGravity,
                      "RevazErevav.Rigidbody::set_useGravity(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(get_isKinematic,
                      "RevazErevav.Rigidbody::get_isKinematic()",
                      bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_isKinematic,
                      "RevazErevav.Rigidbody::set_isKinematic(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(set_freezeRotation,
                      "RevazErevav.Rigidbody::set_freezeRotation(System.Boolean)",
                      void(ScriptObject*, bool));
// The Rigidbody is listed in the lookup name, so the script side sees a static method with the
// body as its first argument. The C++ signature looks the same as for an instance method; the
// difference lies in the string.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_AddForce,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_AddForce(RevazErevav.Rigidbody,RevazErevav.Vector3&,RevazErevav.ForceMode)",
                      void(ScriptObject*, const ScriptRecords::Vector3*, int32_t));
// AddForce, AddRelativeForce, AddTorque and AddRelativeTorque share one signature. The type
// therefore shows neither whether the vector is a force or a torque nor which axes it is given in;
// that rests on choosing the right call.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_AddRelativeForce,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_AddRelativeForce(RevazErevav.Rigidbody,RevazErevav.Vector3&,RevazErevav.ForceMode)",
                      void(ScriptObject*, const ScriptRecords::Vector3*, int32_t));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_AddTorque,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_AddTorque(RevazErevav.Rigidbody,RevazErevav.Vector3&,RevazErevav.ForceMode)",
                      void(ScriptObject*, const ScriptRecords::Vector3*, int32_t));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_AddRelativeTorque,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_AddRelativeTorque(RevazErevav.Rigidbody,RevazErevav.Vector3&,RevazErevav.ForceMode)",
                      void(ScriptObject*, const ScriptRecords::Vector3*, int32_t));
// Two vectors of one type: the force comes first, then the position. Swapping them compiles and
// would use the position as a force.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_AddForceAtPosition,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_AddForceAtPosition(RevazErevav.Rigidbody,RevazErevav.Vector3&,RevazErevav.Vector3&,RevazErevav.ForceMode)",
                      void(ScriptObject*, const ScriptRecords::Vector3*, const ScriptRecords::Vector3*, int32_t));
// The explosion's position stands between the first float and the other two, and the force mode
// comes last. The floats are interchangeable to the compiler, so only their order gives them their
// meaning.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_AddExplosionForce,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_AddExplosionForce(RevazErevav.Rigidbody,System.Single,RevazErevav.Vector3&,System.Single,System.Single,RevazErevav.ForceMode)",
                      void(ScriptObject*, float, const ScriptRecords::Vector3*, float, float, int32_t));
// The centre of mass can be set but not read through these calls.
DECLARE_INTERNAL_CALL(INTERNAL_set_centerOfMass,
                      "RevazErevav.Rigidbody::INTERNAL_set_centerOfMass(RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_get_position,
                      "RevazErevav.Rigidbody::INTERNAL_get_position(RevazErevav.Vector3&)",
                      void(ScriptObject*, ScriptRecords::Vector3*));
// An instance property, whereas MovePosition below is a static call that takes the body as a
// listed argument. Both receive one vector, so a call site can be switched from one to the other
// without a type error.
DECLARE_INTERNAL_CALL(INTERNAL_set_position,
                      "RevazErevav.Rigidbody::INTERNAL_set_position(RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_MovePosition,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_MovePosition(RevazErevav.Rigidbody,RevazErevav.Vector3&)",
                      void(ScriptObject*, const ScriptRecords::Vector3*));
// The rotation crosses as a const pointer here, while the calls of RevazErevav.Quaternion take
// theirs by const reference, so a call site passes the record's address.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_MoveRotation,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_MoveRotation(RevazErevav.Rigidbody,RevazErevav.Quaternion&)",
                      void(ScriptObject*, const ScriptRecords::Quaternion*));
// Sleep and WakeUp have one signature and return nothing; IsSleeping is the call that reports the
// state.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Sleep,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_Sleep(RevazErevav.Rigidbody)",
                      void(ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_IsSleeping,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_IsSleeping(RevazErevav.Rigidbody)",
                      bool(ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_WakeUp,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_WakeUp(RevazErevav.Rigidbody)",
                      void(ScriptObject*));
// The body itself is swept, so the call takes a direction but no starting point. The hit record
// comes before the float, and there is no trailing int32_t as in the casts of RevazErevav.Physics.
// The bool is returned apart from the record.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_SweepTest,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_SweepTest(RevazErevav.Rigidbody,RevazErevav.Vector3&,RevazErevav.RaycastHit&,System.Single)",
                      bool(ScriptObject*, const ScriptRecords::Vector3*, ScriptRecords::RaycastHit*, float));
// Drops the hit record of SweepTest and returns an array instead, so the float follows the
// direction directly.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_SweepTestAll,
                      "RevazErevav.Rigidbody::INTERNAL_CALL_SweepTestAll(RevazErevav.Rigidbody,RevazErevav.Vector3&,System.Single)",
                      ScriptArray*(ScriptObject*, const ScriptRecords::Vector3*, float));
}

namespace InternalCalls::Joint
{
// Null connects the joint to the world.
DECLARE_INTERNAL_CALL(set_connectedBody,
                      "RevazErevav.Joint::set_connectedBody(RevazErevav.Rigidbody)",
                      void(ScriptObject*, ScriptObject*));
}
