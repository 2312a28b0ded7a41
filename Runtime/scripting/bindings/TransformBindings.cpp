// The engine bodies of RevazErevav.Transform's internal calls. Receivers go through
// ScriptingObjectToTransformOrThrow; records are read from and written to the script's
// addresses; transforms come back as their wrappers.
#include "Runtime/scripting/bindings/TransformBindings.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/TransformCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Matrix3x3.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

// Turns the transform so that its z axis points at worldPoint, with worldUp settling the roll. If
// no rotation can be made from the direction and the up vector together, the fallback turns the
// world z axis straight onto the direction and leaves worldUp out. From the origin to (0, 5, 0),
// the fallback would have length 5 and turn z onto (0, 1, 0). A point that practically coincides
// with the transform leaves the rotation unchanged.
void LookAtWorldPoint(Transform& transform, const Vector3f& worldPoint, const Vector3f& worldUp)
{
    const Vector3f direction = worldPoint - transform.GetPosition();
    Quaternionf rotation = Quaternionf::Identity();
    if (!LookRotationToQuaternion(direction, worldUp, rotation))
    {
        // The 32-bit float nearest 1e-5.
        const float length = Magnitude(direction);
        // Written as a negated comparison so that a NaN length returns here too, instead of
        // reaching the division below.
        if (!(length > 0.00001f))
            return;
        Matrix3x3f turn;
        // Dividing by the length makes both vectors unit length, and the check above has already
        // ruled out a zero divisor.
        turn.SetFromToRotation(Vector3f::ZAxis(), direction / length);
        rotation = MatrixToQuaternion(turn);
    }
    // The direction was taken between world positions, so the result is set as the world rotation,
    // not the local one.
    transform.SetRotation(rotation);
}

namespace
{
using ScriptVector3 = ScriptRecords::Vector3;
using ScriptQuaternion = ScriptRecords::Quaternion;

// Copied field by field, so the script record and the engine vector need not share a memory
// layout, unlike the matrices in CopyMatrixOut.
Vector3f ToEngineVector(const ScriptVector3& value)
{
    return Vector3f(value.x, value.y, value.z);
}

ScriptVector3 ToScriptVector(const Vector3f& value)
{
    return ScriptVector3{value.x, value.y, value.z};
}

Quaternionf ToEngineQuaternion(const ScriptQuaternion& value)
{
    // The components are passed in x, y, z, w order, with no normalising at this step.
    return Quaternionf(value.x, value.y, value.z, value.w);
}

ScriptQuaternion ToScriptQuaternion(const Quaternionf& value)
{
    return ScriptQuaternion{value.x, value.y, value.z, value.w};
}

void CopyMatrixOut(const Matrix4x4f& matrix, ScriptRecords::Matrix4x4* out)
{
    // Both sides keep the elements column by column.
    static_assert(sizeof(ScriptRecords::Matrix4x4) == sizeof(matrix.m_Data), "16 floats");
    // A plain byte copy with no transposing. The assert above compares sizes only, so a change of
    // element order on either side would still build and would hand scripts a transposed matrix.
    std::memcpy(out, matrix.m_Data, sizeof(matrix.m_Data));
}

// Gives the calls below a reference, so they have no null case to handle: a receiver that does not
// resolve to a transform ends in a script exception, and nothing after this call runs.
Transform& TransformReceiver(ScriptingObjectPtr self)
{
    return ScriptingObjectToTransformOrThrow(self);
}

// A script value that is not finite would leave the transform, its children and whatever is
// drawn or simulated from them NaN for good: it is refused with an error naming what was given,
// and the transform stays as it was. The text is only put together when it is logged.
bool FiniteOrRefuse(const Transform& transform, const char* what, std::initializer_list<float> values)
{
    if (AllFinite(values.begin(), values.size()))
        return true;
    // The separator is left out only while the text is still empty, so the values 1, infinity and
    // 3 become "1, inf, 3".
    std::string given;
    for (float value : values)
        given += (given.empty() ? "" : ", ") + FormatString("%g", value);
    LogError(FormatString("Transform.%s of '%s' cannot take (%s): the transform is left as it was", what,
                          transform.GetName(), given.c_str()),
             transform.GetInstanceID());
    return false;
}

// The vector is judged as a whole: one bad component refuses all three, so no setter applies a
// value in part.
bool FiniteOrRefuse(const Transform& transform, const char* what, const ScriptVector3& value)
{
    return FiniteOrRefuse(transform, what, {value.x, value.y, value.z});
}

// Tests whether the four components are finite, not whether they form a unit quaternion.
bool FiniteOrRefuse(const Transform& transform, const char* what, const ScriptQuaternion& value)
{
    return FiniteOrRefuse(transform, what, {value.x, value.y, value.z, value.w});
}

// Fills a record whose address the script side supplies. The other INTERNAL_get_ calls follow the
// same pattern and return nothing.
void Transform_INTERNAL_get_position(ScriptingObjectPtr self, ScriptVector3* value)
{
    *value = ToScriptVector(TransformReceiver(self).GetPosition());
}

// The pattern of the setters that take a record: the receiver is resolved first, because the
// refusal message needs its name, then the value is checked, and only a finite one reaches the
// engine. A refusal is logged and not raised, so the calling script carries on.
void Transform_INTERNAL_set_position(ScriptingObjectPtr self, const ScriptVector3* value)
{
    Transform& transform = TransformReceiver(self);
    if (FiniteOrRefuse(transform, "position", *value))
        transform.SetPosition(ToEngineVector(*value));
}

void Transform_INTERNAL_get_localPosition(ScriptingObjectPtr self, ScriptVector3* value)
{
    *value = ToScriptVector(TransformReceiver(self).GetLocalPosition());
}

// The property name given to the check appears in the log, so it has to match what the script
// wrote: here "localPosition", as opposed to "position" for the world-space setter.
void Transform_INTERNAL_set_localPosition(ScriptingObjectPtr self, const ScriptVector3* value)
{
    Transform& transform = TransformReceiver(self);
    if (FiniteOrRefuse(transform, "localPosition", *value))
        transform.SetLocalPosition(ToEngineVector(*value));
}

void Transform_INTERNAL_get_localEulerAngles(ScriptingObjectPtr self, ScriptVector3* value)
{
    *value = ToScriptVector(TransformReceiver(self).GetLocalEulerAngles());
}

// The angles are checked as the script gave them, before the engine turns them into a rotation, so
// the log shows the three angles and not a quaternion.
void Transform_INTERNAL_set_localEulerAngles(ScriptingObjectPtr self, const ScriptVector3* value)
{
    Transform& transform = TransformReceiver(self);
    if (FiniteOrRefuse(transform, "localEulerAngles", *value))
        transform.SetLocalEulerAngles(ToEngineVector(*value));
}

void Transform_INTERNAL_get_rotation(ScriptingObjectPtr self, ScriptQuaternion* value)
{
    *value = ToScriptQuaternion(TransformReceiver(self).GetRotation());
}

void Transform_INTERNAL_set_rotation(ScriptingObjectPtr self, const ScriptQuaternion* value)
{
    Transform& transform = TransformReceiver(self);
    if (FiniteOrRefuse(transform, "rotation", *value))
        transform.SetRotation(ToEngineQuaternion(*value));
}

void Transform_INTERNAL_get_localRotation(ScriptingObjectPtr self, ScriptQuaternion* value)
{
    *value = ToScriptQuaternion(TransformReceiver(self).GetLocalRotation());
}

void Transform_INTERNAL_set_localRotation(ScriptingObjectPtr self, const ScriptQuaternion* value)
{
    Transform& transform = TransformReceiver(self);
    if (FiniteOrRefuse(transform, "localRotation", *value))
        transform.SetLocalRotation(ToEngineQuaternion(*value));
}

void Transform_INTERNAL_get_localScale(ScriptingObjectPtr self, ScriptVector3* value)
{
    *value = ToScriptVector(TransformReceiver(self).GetLocalScale());
}

// Zero and negative factors are finite and therefore pass the check.
void Transform_INTERNAL_set_localScale(ScriptingObjectPtr self, const ScriptVector3* value)
{
    Transform& transform = TransformReceiver(self);
    if (FiniteOrRefuse(transform, "localScale", *value))
        transform.SetLocalScale(ToEngineVector(*value));
}

// Has no setter in the table below; scripts change the scale through localScale. One vector cannot
// describe every world scale exactly, since a rotated child of an unevenly scaled parent is also
// sheared.
void Transform_INTERNAL_get_lossyScale(ScriptingObjectPtr self, ScriptVector3* value)
{
    *value = ToScriptVector(TransformReceiver(self).GetWorldScaleLossy());
}

// Matrices are copied out whole and have no setter; a script changes them indirectly, through
// position, rotation and scale.
void Transform_INTERNAL_get_worldToLocalMatrix(ScriptingObjectPtr self, ScriptRecords::Matrix4x4* value)
{
    CopyMatrixOut(TransformReceiver(self).GetWorldToLocalMatrix(), value);
}

void Transform_INTERNAL_get_localToWorldMatrix(ScriptingObjectPtr self, ScriptRecords::Matrix4x4* value)
{
    CopyMatrixOut(TransformReceiver(self).GetLocalToWorldMatrix(), value);
}

ScriptingObjectPtr Transform_get_parentInternal(ScriptingObjectPtr self)
{
    // GetParent yields a pointer, so for a transform at the top of the hierarchy it is a null that
    // goes to the wrapper lookup.
    return GetScriptingWrapper(TransformReceiver(self).GetParent());
}

// A null or destroyed parent means none; the engine refuses (and logs) cycles.
void Transform_set_parentInternal(ScriptingObjectPtr self, ScriptingObjectPtr parent)
{
    Transform& transform = TransformReceiver(self);
    // Uses the conversion that does not throw, because null is a valid argument here. Keeping the
    // world position means the local one is recomputed: a child at world (5, 0, 0) put under an
    // unrotated, unscaled parent at (2, 0, 0) gets the local position (3, 0, 0).
    transform.SetParent(ScriptingObjectToTransform(parent), kWorldPositionStays);
}

void Transform_SetParent(ScriptingObjectPtr self, ScriptingObjectPtr parent, bool worldPositionStays)
{
    Transform& transform = TransformReceiver(self);
    // With the flag false the local values are kept and the object moves in the world: local (5,
    // 0, 0) under an unrotated, unscaled parent at (2, 0, 0) ends up at world (7, 0, 0). With true
    // it behaves like setting the parent property.
    transform.SetParent(ScriptingObjectToTransform(parent), worldPositionStays ? kWorldPositionStays
                                                                               : kLocalPositionStays);
}

void Transform_INTERNAL_CALL_RotateAroundInternal(ScriptingObjectPtr self, const ScriptVector3* axis, float angle)
{
    Transform& transform = TransformReceiver(self);
    // The angle is checked along with the axis, since a NaN in either would spoil the rotation.
    // The log then lists four values, the angle last.
    if (FiniteOrRefuse(transform, "RotateAround", {axis->x, axis->y, axis->z, angle}))
        transform.RotateAround(ToEngineVector(*axis), angle);
}

void Transform_INTERNAL_CALL_LookAt(ScriptingObjectPtr self, const ScriptVector3* worldPosition,
                                    const ScriptVector3* worldUp)
{
    Transform& transform = TransformReceiver(self);
    // Both vectors are checked in one go, so a refusal logs six numbers: the target point first,
    // then the up vector. Points too close to look at are not refused here; LookAtWorldPoint deals
    // with them.
    if (FiniteOrRefuse(transform, "LookAt",
                       {worldPosition->x, worldPosition->y, worldPosition->z, worldUp->x, worldUp->y, worldUp->z}))
        LookAtWorldPoint(transform, ToEngineVector(*worldPosition), ToEngineVector(*worldUp));
}

// This and the three conversions after it return the record by value and skip the finite check:
// the result goes back to the script and is not stored in the transform, so a NaN passed in comes
// back out without lasting harm to the hierarchy.
ScriptVector3 Transform_INTERNAL_CALL_TransformDirection(ScriptingObjectPtr self, const ScriptVector3* direction)
{
    return ToScriptVector(TransformReceiver(self).TransformDirection(ToEngineVector(*direction)));
}

ScriptVector3 Transform_INTERNAL_CALL_InverseTransformDirection(ScriptingObjectPtr self,
                                                                const ScriptVector3* direction)
{
    return ToScriptVector(TransformReceiver(self).InverseTransformDirection(ToEngineVector(*direction)));
}

ScriptVector3 Transform_INTERNAL_CALL_TransformPoint(ScriptingObjectPtr self, const ScriptVector3* position)
{
    return ToScriptVector(TransformReceiver(self).TransformPoint(ToEngineVector(*position)));
}

ScriptVector3 Transform_INTERNAL_CALL_InverseTransformPoint(ScriptingObjectPtr self, const ScriptVector3* position)
{
    return ToScriptVector(TransformReceiver(self).InverseTransformPoint(ToEngineVector(*position)));
}

ScriptingObjectPtr Transform_get_root(ScriptingObjectPtr self)
{
    // GetRoot returns a reference, so there is always a transform to wrap, unlike the parent,
    // which may be absent.
    return GetScriptingWrapper(&TransformReceiver(self).GetRoot());
}

int32_t Transform_get_childCount(ScriptingObjectPtr self)
{
    return TransformReceiver(self).GetChildrenCount();
}

// Always the current first child: each one leaves the list as it goes.
void Transform_DetachChildren(ScriptingObjectPtr self)
{
    Transform& transform = TransformReceiver(self);
    while (transform.GetChildrenCount() > 0)
    {
        Transform& child = transform.GetChild(0);
        // Stopping on a refusal is what lets the loop end: the refused child would still be at
        // index 0 and would be tried again for ever. Children detached before that point stay
        // detached.
        if (!child.SetParent(nullptr, kWorldPositionStays))
            return;
    }
}

void Transform_SetAsFirstSibling(ScriptingObjectPtr self)
{
    // Reorders the parent's list of children, so indexes that a script holds for GetChild on the
    // parent may name other children afterwards.
    TransformReceiver(self).SetAsFirstSibling();
}

ScriptingObjectPtr Transform_Find(ScriptingObjectPtr self, ScriptString* name)
{
    Transform& transform = TransformReceiver(self);
    // The UTF-8 text is a temporary that lasts until the end of this statement: long enough for
    // the search, but the pointer must not be kept.
    return GetScriptingWrapper(transform.FindRelativeTransformWithPath(ScriptingStringArg(name).ToUTF8().c_str()));
}

bool Transform_IsChildOf(ScriptingObjectPtr self, ScriptingObjectPtr parent)
{
    Transform& transform = TransformReceiver(self);
    // The parent must be a real transform here. The throwing conversion is used, so null raises an
    // exception instead of answering false, whereas SetParent accepts null.
    return transform.IsChildOf(ScriptingObjectToTransformOrThrow(parent));
}

bool Transform_get_hasChanged(ScriptingObjectPtr self)
{
    return TransformReceiver(self).GetHasChanged();
}

void Transform_set_hasChanged(ScriptingObjectPtr self, bool value)
{
    // Scripts may write the flag themselves, so one that has reacted to a change can clear it and
    // notice the next.
    TransformReceiver(self).SetHasChanged(value);
}

ScriptingObjectPtr Transform_GetChild(ScriptingObjectPtr self, int32_t index)
{
    Transform& transform = TransformReceiver(self);
    // With three children, indexes 0 to 2 pass, while -1 and 3 raise. The raise leaves the
    // function, so GetChild below is reached only with an index in range.
    if (index < 0 || index >= transform.GetChildrenCount())
        RaiseDarevException("Transform child out of bounds");
    return GetScriptingWrapper(&transform.GetChild(index));
}

// Kept in order of call name, capitals before small letters, which differs from the order of the
// functions above. A function without a line here is not part of the group, so a new call needs
// both.
const InternalCallEntry kTransformCalls[] = {
    BindInternalCall<InternalCalls::Transform::DetachChildren>(&Transform_DetachChildren),
    BindInternalCall<InternalCalls::Transform::Find>(&Transform_Find),
    BindInternalCall<InternalCalls::Transform::GetChild>(&Transform_GetChild),
    BindInternalCall<InternalCalls::Transform::INTERNAL_CALL_InverseTransformDirection>(&Transform_INTERNAL_CALL_InverseTransformDirection),
    BindInternalCall<InternalCalls::Transform::INTERNAL_CALL_InverseTransformPoint>(&Transform_INTERNAL_CALL_InverseTransformPoint),
    BindInternalCall<InternalCalls::Transform::INTERNAL_CALL_LookAt>(&Transform_INTERNAL_CALL_LookAt),
    BindInternalCall<InternalCalls::Transform::INTERNAL_CALL_RotateAroundInternal>(&Transform_INTERNAL_CALL_RotateAroundInternal),
    BindInternalCall<InternalCalls::Transform::INTERNAL_CALL_TransformDirection>(&Transform_INTERNAL_CALL_TransformDirection),
    BindInternalCall<InternalCalls::Transform::INTERNAL_CALL_TransformPoint>(&Transform_INTERNAL_CALL_TransformPoint),
    BindInternalCall<InternalCalls::Transform::INTERNAL_get_localEulerAngles>(&Transform_INTERNAL_get_localEulerAngles),
    BindInternalCall<InternalCalls::Transform::INTERNAL_get_localPosition>(&Transform_INTERNAL_get_localPosition),
    BindInternalCall<InternalCalls::Transform::INTERNAL_get_localRotation>(&Transform_INTERNAL_get_localRotation),
    BindInternalCall<InternalCalls::Transform::INTERNAL_get_localScale>(&Transform_INTERNAL_get_localScale),
    BindInternalCall<InternalCalls::Transform::INTERNAL_get_localToWorldMatrix>(&Transform_INTERNAL_get_localToWorldMatrix),
    BindInternalCall<InternalCalls::Transform::INTERNAL_get_lossyScale>(&Transform_INTERNAL_get_lossyScale),
    BindInternalCall<InternalCalls::Transform::INTERNAL_get_position>(&Transform_INTERNAL_get_position),
    BindInternalCall<InternalCalls::Transform::INTERNAL_get_rotation>(&Transform_INTERNAL_get_rotation),
    BindInternalCall<InternalCalls::Transform::INTERNAL_get_worldToLocalMatrix>(&Transform_INTERNAL_get_worldToLocalMatrix),
    BindInternalCall<InternalCalls::Transform::INTERNAL_set_localEulerAngles>(&Transform_INTERNAL_set_localEulerAngles),
    BindInternalCall<InternalCalls::Transform::INTERNAL_set_localPosition>(&Transform_INTERNAL_set_localPosition),
    BindInternalCall<InternalCalls::Transform::INTERNAL_set_localRotation>(&Transform_INTERNAL_set_localRotation),
    BindInternalCall<InternalCalls::Transform::INTERNAL_set_localScale>(&Transform_INTERNAL_set_localScale),
    BindInternalCall<InternalCalls::Transform::INTERNAL_set_position>(&Transform_INTERNAL_set_position),
    BindInternalCall<InternalCalls::Transform::INTERNAL_set_rotation>(&Transform_INTERNAL_set_rotation),
    BindInternalCall<InternalCalls::Transform::IsChildOf>(&Transform_IsChildOf),
    BindInternalCall<InternalCalls::Transform::SetAsFirstSibling>(&Transform_SetAsFirstSibling),
    BindInternalCall<InternalCalls::Transform::SetParent>(&Transform_SetParent),
    BindInternalCall<InternalCalls::Transform::get_childCount>(&Transform_get_childCount),
    BindInternalCall<InternalCalls::Transform::get_hasChanged>(&Transform_get_hasChanged),
    BindInternalCall<InternalCalls::Transform::get_parentInternal>(&Transform_get_parentInternal),
    BindInternalCall<InternalCalls::Transform::get_root>(&Transform_get_root),
    BindInternalCall<InternalCalls::Transform::set_hasChanged>(&Transform_set_hasChanged),
    BindInternalCall<InternalCalls::Transform::set_parentInternal>(&Transform_set_parentInternal),
};

// The string names the script class that all the calls in the table belong to.
const InternalCallGroup kTransformGroups[] = {
    {"RevazErevav.Transform", kTransformCalls},
};
}

std::span<const InternalCallGroup> GetTransformBindingGroups()
{
    return kTransformGroups;
}
