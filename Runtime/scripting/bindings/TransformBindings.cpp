// The engine bodies of RevazErevav.Transform's internal calls. Receivers go through
// ScriptingObjectToTransformOrThrow; records are read from and written to the script's
// addresses; transforms come back as their wrappers.
#include "Runtime/scripting/bindings/TransformBindings.h"

#include <cstring>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/math/Matrix3x3.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

void LookAtWorldPoint(Transform& transform, const Vector3f& worldPoint, const Vector3f& worldUp)
{
    const Vector3f direction = worldPoint - transform.GetPosition();
    Quaternionf rotation = Quaternionf::Identity();
    if (!LookRotationToQuaternion(direction, worldUp, rotation))
    {
        // The 32-bit float nearest 1e-5.
        const float length = Magnitude(direction);
        if (!(length > 0.00001f))
            return;
        Matrix3x3f turn;
        turn.SetFromToRotation(Vector3f::ZAxis(), direction / length);
        rotation = MatrixToQuaternion(turn);
    }
    transform.SetRotation(rotation);
}

namespace
{
using ScriptVector3 = ScriptRecords::Vector3;
using ScriptQuaternion = ScriptRecords::Quaternion;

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
    std::memcpy(out, matrix.m_Data, sizeof(matrix.m_Data));
}

Transform& TransformReceiver(ScriptingObjectPtr self)
{
    return ScriptingObjectToTransformOrThrow(self);
}

void Transform_INTERNAL_get_position(ScriptingObjectPtr self, ScriptVector3* value)
{
    *value = ToScriptVector(TransformReceiver(self).GetPosition());
}

void Transform_INTERNAL_set_position(ScriptingObjectPtr self, const ScriptVector3* value)
{
    TransformReceiver(self).SetPosition(ToEngineVector(*value));
}

void Transform_INTERNAL_get_localPosition(ScriptingObjectPtr self, ScriptVector3* value)
{
    *value = ToScriptVector(TransformReceiver(self).GetLocalPosition());
}

void Transform_INTERNAL_set_localPosition(ScriptingObjectPtr self, const ScriptVector3* value)
{
    TransformReceiver(self).SetLocalPosition(ToEngineVector(*value));
}

void Transform_INTERNAL_get_localEulerAngles(ScriptingObjectPtr self, ScriptVector3* value)
{
    *value = ToScriptVector(TransformReceiver(self).GetLocalEulerAngles());
}

void Transform_INTERNAL_set_localEulerAngles(ScriptingObjectPtr self, const ScriptVector3* value)
{
    TransformReceiver(self).SetLocalEulerAngles(ToEngineVector(*value));
}

void Transform_INTERNAL_get_rotation(ScriptingObjectPtr self, ScriptQuaternion* value)
{
    *value = ToScriptQuaternion(TransformReceiver(self).GetRotation());
}

void Transform_INTERNAL_set_rotation(ScriptingObjectPtr self, const ScriptQuaternion* value)
{
    TransformReceiver(self).SetRotation(ToEngineQuaternion(*value));
}

void Transform_INTERNAL_get_localRotation(ScriptingObjectPtr self, ScriptQuaternion* value)
{
    *value = ToScriptQuaternion(TransformReceiver(self).GetLocalRotation());
}

void Transform_INTERNAL_set_localRotation(ScriptingObjectPtr self, const ScriptQuaternion* value)
{
    TransformReceiver(self).SetLocalRotation(ToEngineQuaternion(*value));
}

void Transform_INTERNAL_get_localScale(ScriptingObjectPtr self, ScriptVector3* value)
{
    *value = ToScriptVector(TransformReceiver(self).GetLocalScale());
}

void Transform_INTERNAL_set_localScale(ScriptingObjectPtr self, const ScriptVector3* value)
{
    TransformReceiver(self).SetLocalScale(ToEngineVector(*value));
}

void Transform_INTERNAL_get_lossyScale(ScriptingObjectPtr self, ScriptVector3* value)
{
    *value = ToScriptVector(TransformReceiver(self).GetWorldScaleLossy());
}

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
    return GetScriptingWrapper(TransformReceiver(self).GetParent());
}

// A null or destroyed parent means none; the engine refuses (and logs) cycles.
void Transform_set_parentInternal(ScriptingObjectPtr self, ScriptingObjectPtr parent)
{
    Transform& transform = TransformReceiver(self);
    transform.SetParent(ScriptingObjectToTransform(parent), kWorldPositionStays);
}

void Transform_SetParent(ScriptingObjectPtr self, ScriptingObjectPtr parent, bool worldPositionStays)
{
    Transform& transform = TransformReceiver(self);
    transform.SetParent(ScriptingObjectToTransform(parent), worldPositionStays ? kWorldPositionStays
                                                                               : kLocalPositionStays);
}

void Transform_INTERNAL_CALL_RotateAroundInternal(ScriptingObjectPtr self, const ScriptVector3* axis, float angle)
{
    TransformReceiver(self).RotateAround(ToEngineVector(*axis), angle);
}

void Transform_INTERNAL_CALL_LookAt(ScriptingObjectPtr self, const ScriptVector3* worldPosition,
                                    const ScriptVector3* worldUp)
{
    LookAtWorldPoint(TransformReceiver(self), ToEngineVector(*worldPosition), ToEngineVector(*worldUp));
}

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
        if (!child.SetParent(nullptr, kWorldPositionStays))
            return;
    }
}

void Transform_SetAsFirstSibling(ScriptingObjectPtr self)
{
    TransformReceiver(self).SetAsFirstSibling();
}

ScriptingObjectPtr Transform_Find(ScriptingObjectPtr self, ScriptString* name)
{
    Transform& transform = TransformReceiver(self);
    return GetScriptingWrapper(transform.FindRelativeTransformWithPath(ScriptingStringArg(name).ToUTF8().c_str()));
}

bool Transform_IsChildOf(ScriptingObjectPtr self, ScriptingObjectPtr parent)
{
    Transform& transform = TransformReceiver(self);
    return transform.IsChildOf(ScriptingObjectToTransformOrThrow(parent));
}

bool Transform_get_hasChanged(ScriptingObjectPtr self)
{
    return TransformReceiver(self).GetHasChanged();
}

void Transform_set_hasChanged(ScriptingObjectPtr self, bool value)
{
    TransformReceiver(self).SetHasChanged(value);
}

ScriptingObjectPtr Transform_GetChild(ScriptingObjectPtr self, int32_t index)
{
    Transform& transform = TransformReceiver(self);
    if (index < 0 || index >= transform.GetChildrenCount())
        RaiseDarevException("Transform child out of bounds");
    return GetScriptingWrapper(&transform.GetChild(index));
}

template <class F>
InternalCallFunction TransformCallEntry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kTransformCalls[] = {
    {"RevazErevav.Transform::DetachChildren", TransformCallEntry(&Transform_DetachChildren)},
    {"RevazErevav.Transform::Find", TransformCallEntry(&Transform_Find)},
    {"RevazErevav.Transform::GetChild", TransformCallEntry(&Transform_GetChild)},
    {"RevazErevav.Transform::INTERNAL_CALL_InverseTransformDirection",
     TransformCallEntry(&Transform_INTERNAL_CALL_InverseTransformDirection)},
    {"RevazErevav.Transform::INTERNAL_CALL_InverseTransformPoint",
     TransformCallEntry(&Transform_INTERNAL_CALL_InverseTransformPoint)},
    {"RevazErevav.Transform::INTERNAL_CALL_LookAt", TransformCallEntry(&Transform_INTERNAL_CALL_LookAt)},
    {"RevazErevav.Transform::INTERNAL_CALL_RotateAroundInternal",
     TransformCallEntry(&Transform_INTERNAL_CALL_RotateAroundInternal)},
    {"RevazErevav.Transform::INTERNAL_CALL_TransformDirection",
     TransformCallEntry(&Transform_INTERNAL_CALL_TransformDirection)},
    {"RevazErevav.Transform::INTERNAL_CALL_TransformPoint",
     TransformCallEntry(&Transform_INTERNAL_CALL_TransformPoint)},
    {"RevazErevav.Transform::INTERNAL_get_localEulerAngles",
     TransformCallEntry(&Transform_INTERNAL_get_localEulerAngles)},
    {"RevazErevav.Transform::INTERNAL_get_localPosition", TransformCallEntry(&Transform_INTERNAL_get_localPosition)},
    {"RevazErevav.Transform::INTERNAL_get_localRotation", TransformCallEntry(&Transform_INTERNAL_get_localRotation)},
    {"RevazErevav.Transform::INTERNAL_get_localScale", TransformCallEntry(&Transform_INTERNAL_get_localScale)},
    {"RevazErevav.Transform::INTERNAL_get_localToWorldMatrix",
     TransformCallEntry(&Transform_INTERNAL_get_localToWorldMatrix)},
    {"RevazErevav.Transform::INTERNAL_get_lossyScale", TransformCallEntry(&Transform_INTERNAL_get_lossyScale)},
    {"RevazErevav.Transform::INTERNAL_get_position", TransformCallEntry(&Transform_INTERNAL_get_position)},
    {"RevazErevav.Transform::INTERNAL_get_rotation", TransformCallEntry(&Transform_INTERNAL_get_rotation)},
    {"RevazErevav.Transform::INTERNAL_get_worldToLocalMatrix",
     TransformCallEntry(&Transform_INTERNAL_get_worldToLocalMatrix)},
    {"RevazErevav.Transform::INTERNAL_set_localEulerAngles",
     TransformCallEntry(&Transform_INTERNAL_set_localEulerAngles)},
    {"RevazErevav.Transform::INTERNAL_set_localPosition", TransformCallEntry(&Transform_INTERNAL_set_localPosition)},
    {"RevazErevav.Transform::INTERNAL_set_localRotation", TransformCallEntry(&Transform_INTERNAL_set_localRotation)},
    {"RevazErevav.Transform::INTERNAL_set_localScale", TransformCallEntry(&Transform_INTERNAL_set_localScale)},
    {"RevazErevav.Transform::INTERNAL_set_position", TransformCallEntry(&Transform_INTERNAL_set_position)},
    {"RevazErevav.Transform::INTERNAL_set_rotation", TransformCallEntry(&Transform_INTERNAL_set_rotation)},
    {"RevazErevav.Transform::IsChildOf", TransformCallEntry(&Transform_IsChildOf)},
    {"RevazErevav.Transform::SetAsFirstSibling", TransformCallEntry(&Transform_SetAsFirstSibling)},
    {"RevazErevav.Transform::SetParent", TransformCallEntry(&Transform_SetParent)},
    {"RevazErevav.Transform::get_childCount", TransformCallEntry(&Transform_get_childCount)},
    {"RevazErevav.Transform::get_hasChanged", TransformCallEntry(&Transform_get_hasChanged)},
    {"RevazErevav.Transform::get_parentInternal", TransformCallEntry(&Transform_get_parentInternal)},
    {"RevazErevav.Transform::get_root", TransformCallEntry(&Transform_get_root)},
    {"RevazErevav.Transform::set_hasChanged", TransformCallEntry(&Transform_set_hasChanged)},
    {"RevazErevav.Transform::set_parentInternal", TransformCallEntry(&Transform_set_parentInternal)},
};

const InternalCallGroup kTransformGroups[] = {
    {"RevazErevav.Transform", kTransformCalls},
};
}

std::span<const InternalCallGroup> GetTransformBindingGroups()
{
    return kTransformGroups;
}
