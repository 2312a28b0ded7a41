// Transform's members: the internal-call members pass records by address to the engine, the
// rest is script logic over them.
#include "ScriptEngine/Transform.h"

#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
EngineCall<void(Transform*, Vector3&)> s_GetPosition(
    "RevazErevav.Transform::INTERNAL_get_position(RevazErevav.Vector3&)");
EngineCall<void(Transform*, const Vector3&)> s_SetPosition(
    "RevazErevav.Transform::INTERNAL_set_position(RevazErevav.Vector3&)");
EngineCall<void(Transform*, Vector3&)> s_GetLocalPosition(
    "RevazErevav.Transform::INTERNAL_get_localPosition(RevazErevav.Vector3&)");
EngineCall<void(Transform*, const Vector3&)> s_SetLocalPosition(
    "RevazErevav.Transform::INTERNAL_set_localPosition(RevazErevav.Vector3&)");
EngineCall<void(Transform*, Vector3&)> s_GetLocalEulerAngles(
    "RevazErevav.Transform::INTERNAL_get_localEulerAngles(RevazErevav.Vector3&)");
EngineCall<void(Transform*, const Vector3&)> s_SetLocalEulerAngles(
    "RevazErevav.Transform::INTERNAL_set_localEulerAngles(RevazErevav.Vector3&)");
EngineCall<void(Transform*, Quaternion&)> s_GetRotation(
    "RevazErevav.Transform::INTERNAL_get_rotation(RevazErevav.Quaternion&)");
EngineCall<void(Transform*, const Quaternion&)> s_SetRotation(
    "RevazErevav.Transform::INTERNAL_set_rotation(RevazErevav.Quaternion&)");
EngineCall<void(Transform*, Quaternion&)> s_GetLocalRotation(
    "RevazErevav.Transform::INTERNAL_get_localRotation(RevazErevav.Quaternion&)");
EngineCall<void(Transform*, const Quaternion&)> s_SetLocalRotation(
    "RevazErevav.Transform::INTERNAL_set_localRotation(RevazErevav.Quaternion&)");
EngineCall<void(Transform*, Vector3&)> s_GetLocalScale(
    "RevazErevav.Transform::INTERNAL_get_localScale(RevazErevav.Vector3&)");
EngineCall<void(Transform*, const Vector3&)> s_SetLocalScale(
    "RevazErevav.Transform::INTERNAL_set_localScale(RevazErevav.Vector3&)");
EngineCall<void(Transform*, Vector3&)> s_GetLossyScale(
    "RevazErevav.Transform::INTERNAL_get_lossyScale(RevazErevav.Vector3&)");
EngineCall<void(Transform*, Matrix4x4&)> s_GetWorldToLocalMatrix(
    "RevazErevav.Transform::INTERNAL_get_worldToLocalMatrix(RevazErevav.Matrix4x4&)");
EngineCall<void(Transform*, Matrix4x4&)> s_GetLocalToWorldMatrix(
    "RevazErevav.Transform::INTERNAL_get_localToWorldMatrix(RevazErevav.Matrix4x4&)");
EngineCall<Transform*(Transform*)> s_GetParentInternal("RevazErevav.Transform::get_parentInternal()");
EngineCall<void(Transform*, Transform*)> s_SetParentInternal(
    "RevazErevav.Transform::set_parentInternal(RevazErevav.Transform)");
EngineCall<void(Transform*, Transform*, bool)> s_SetParent(
    "RevazErevav.Transform::SetParent(RevazErevav.Transform,System.Boolean)");
EngineCall<void(Transform*, const Vector3&, float)> s_RotateAroundInternal(
    "RevazErevav.Transform::INTERNAL_CALL_RotateAroundInternal(RevazErevav.Transform,RevazErevav.Vector3&,"
    "System.Single)");
EngineCall<void(Transform*, const Vector3&, const Vector3&)> s_LookAt(
    "RevazErevav.Transform::INTERNAL_CALL_LookAt(RevazErevav.Transform,RevazErevav.Vector3&,RevazErevav.Vector3&)");
EngineCall<Vector3(Transform*, const Vector3&)> s_TransformDirection(
    "RevazErevav.Transform::INTERNAL_CALL_TransformDirection(RevazErevav.Transform,RevazErevav.Vector3&)");
EngineCall<Vector3(Transform*, const Vector3&)> s_InverseTransformDirection(
    "RevazErevav.Transform::INTERNAL_CALL_InverseTransformDirection(RevazErevav.Transform,RevazErevav.Vector3&)");
EngineCall<Vector3(Transform*, const Vector3&)> s_TransformPoint(
    "RevazErevav.Transform::INTERNAL_CALL_TransformPoint(RevazErevav.Transform,RevazErevav.Vector3&)");
EngineCall<Vector3(Transform*, const Vector3&)> s_InverseTransformPoint(
    "RevazErevav.Transform::INTERNAL_CALL_InverseTransformPoint(RevazErevav.Transform,RevazErevav.Vector3&)");
EngineCall<Transform*(Transform*)> s_GetRoot("RevazErevav.Transform::get_root()");
EngineCall<int32_t(Transform*)> s_GetChildCount("RevazErevav.Transform::get_childCount()");
EngineCall<void(Transform*)> s_DetachChildren("RevazErevav.Transform::DetachChildren()");
EngineCall<void(Transform*)> s_SetAsFirstSibling("RevazErevav.Transform::SetAsFirstSibling()");
EngineCall<Transform*(Transform*, ScriptString*)> s_FindTransform("RevazErevav.Transform::Find(System.String)");
EngineCall<bool(Transform*, Transform*)> s_IsChildOf("RevazErevav.Transform::IsChildOf(RevazErevav.Transform)");
EngineCall<bool(Transform*)> s_GetHasChanged("RevazErevav.Transform::get_hasChanged()");
EngineCall<void(Transform*, bool)> s_SetHasChanged("RevazErevav.Transform::set_hasChanged(System.Boolean)");
EngineCall<Transform*(Transform*, int32_t)> s_GetChild("RevazErevav.Transform::GetChild(System.Int32)");
}

Vector3 Transform::get_position()
{
    Vector3 value;
    s_GetPosition(this, value);
    return value;
}

void Transform::set_position(Vector3 value)
{
    s_SetPosition(this, value);
}

Vector3 Transform::get_localPosition()
{
    Vector3 value;
    s_GetLocalPosition(this, value);
    return value;
}

void Transform::set_localPosition(Vector3 value)
{
    s_SetLocalPosition(this, value);
}

Vector3 Transform::get_localEulerAngles()
{
    Vector3 value;
    s_GetLocalEulerAngles(this, value);
    return value;
}

void Transform::set_localEulerAngles(Vector3 value)
{
    s_SetLocalEulerAngles(this, value);
}

Quaternion Transform::get_rotation()
{
    Quaternion value;
    s_GetRotation(this, value);
    return value;
}

void Transform::set_rotation(Quaternion value)
{
    s_SetRotation(this, value);
}

Quaternion Transform::get_localRotation()
{
    Quaternion value;
    s_GetLocalRotation(this, value);
    return value;
}

void Transform::set_localRotation(Quaternion value)
{
    s_SetLocalRotation(this, value);
}

Vector3 Transform::get_localScale()
{
    Vector3 value;
    s_GetLocalScale(this, value);
    return value;
}

void Transform::set_localScale(Vector3 value)
{
    s_SetLocalScale(this, value);
}

Vector3 Transform::get_lossyScale()
{
    Vector3 value;
    s_GetLossyScale(this, value);
    return value;
}

Matrix4x4 Transform::get_worldToLocalMatrix()
{
    Matrix4x4 value;
    s_GetWorldToLocalMatrix(this, value);
    return value;
}

Matrix4x4 Transform::get_localToWorldMatrix()
{
    Matrix4x4 value;
    s_GetLocalToWorldMatrix(this, value);
    return value;
}

Transform* Transform::get_parentInternal()
{
    return s_GetParentInternal(this);
}

void Transform::set_parentInternal(Transform* value)
{
    s_SetParentInternal(this, value);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    s_SetParent(this, parent, worldPositionStays);
}

namespace
{
// pi / 180 as a 32-bit float.
constexpr float kTransformDegreesToRadians = 0.017453292f;
}

Vector3 Transform::get_eulerAngles()
{
    return get_rotation().get_eulerAngles();
}

void Transform::set_eulerAngles(Vector3 value)
{
    set_rotation(Quaternion::Euler(value));
}

Vector3 Transform::get_right()
{
    return get_rotation() * Vector3::get_right();
}

void Transform::set_right(Vector3 value)
{
    set_rotation(Quaternion::FromToRotation(Vector3::get_right(), value));
}

Vector3 Transform::get_up()
{
    return get_rotation() * Vector3::get_up();
}

void Transform::set_up(Vector3 value)
{
    set_rotation(Quaternion::FromToRotation(Vector3::get_up(), value));
}

Vector3 Transform::get_forward()
{
    return get_rotation() * Vector3::get_forward();
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo)
{
    const Quaternion turn = Quaternion::Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
    if (relativeTo == Space::Self)
    {
        set_localRotation(get_localRotation() * turn);
        return;
    }
    // The rotation is read three times before the write, and multiplied in exactly this order.
    const Quaternion first = get_rotation();
    const Quaternion second = get_rotation();
    const Quaternion third = get_rotation();
    const Quaternion inverseTimesTurn = Quaternion::Inverse(second) * turn;
    const Quaternion conjugated = inverseTimesTurn * third;
    set_rotation(first * conjugated);
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo)
{
    if (relativeTo == Space::Self)
    {
        Transform* self = get_transform();
        if (self == nullptr)
            ScriptRuntime::RaiseNullReference();
        axis = self->TransformDirection(axis);
    }
    RotateAroundInternal(axis, angle * kTransformDegreesToRadians);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle)
{
    const Vector3 start = get_position();
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    set_position(point + turn * (start - point));
    RotateAroundInternal(axis, angle * kTransformDegreesToRadians);
}

void Transform::Translate(Vector3 translation, Space relativeTo)
{
    const Vector3 start = get_position();
    if (relativeTo != Space::World)
        translation = TransformDirection(translation);
    set_position(start + translation);
}

void Transform::RotateAroundInternal(Vector3 axis, float angle)
{
    s_RotateAroundInternal(this, axis, angle);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp)
{
    s_LookAt(this, worldPosition, worldUp);
}

void Transform::LookAt(Transform* target, Vector3 worldUp)
{
    if (Object::op_Equality(target, nullptr))
        return;
    LookAt(target->get_position(), worldUp);
}

Vector3 Transform::TransformDirection(Vector3 direction)
{
    return s_TransformDirection(this, direction);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction)
{
    return s_InverseTransformDirection(this, direction);
}

Vector3 Transform::TransformPoint(Vector3 position)
{
    return s_TransformPoint(this, position);
}

Vector3 Transform::InverseTransformPoint(Vector3 position)
{
    return s_InverseTransformPoint(this, position);
}

Transform* Transform::get_root()
{
    return s_GetRoot(this);
}

int32_t Transform::get_childCount()
{
    return s_GetChildCount(this);
}

void Transform::DetachChildren()
{
    s_DetachChildren(this);
}

void Transform::SetAsFirstSibling()
{
    s_SetAsFirstSibling(this);
}

Transform* Transform::Find(ScriptString* name)
{
    return s_FindTransform(this, name);
}

bool Transform::IsChildOf(Transform* parent)
{
    return s_IsChildOf(this, parent);
}

bool Transform::get_hasChanged()
{
    return s_GetHasChanged(this);
}

void Transform::set_hasChanged(bool value)
{
    s_SetHasChanged(this, value);
}

Transform* Transform::GetChild(int32_t index)
{
    return s_GetChild(this, index);
}

bool Transform::Enumerator::MoveNext()
{
    if (outer == nullptr)
        ScriptRuntime::RaiseNullReference();
    const int32_t count = outer->get_childCount();
    return ++currentIndex < count;
}

ScriptObject* Transform::Enumerator::get_Current()
{
    if (outer == nullptr)
        ScriptRuntime::RaiseNullReference();
    return outer->GetChild(currentIndex);
}

SCRIPT_MEMBERS(Transform::Enumerator)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(outer).Private();
    SCRIPT_FIELD(currentIndex).Private();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
    SCRIPT_METHOD(Reset);
}

SCRIPT_MEMBERS(Transform)
{
    builder.Interface<System::Collections::IEnumerable>();
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(set_position);
    SCRIPT_METHOD(get_localPosition);
    SCRIPT_METHOD(set_localPosition);
    SCRIPT_METHOD(get_eulerAngles);
    SCRIPT_METHOD(set_eulerAngles);
    SCRIPT_METHOD(get_localEulerAngles);
    SCRIPT_METHOD(set_localEulerAngles);
    SCRIPT_METHOD(get_rotation);
    SCRIPT_METHOD(set_rotation);
    SCRIPT_METHOD(get_localRotation);
    SCRIPT_METHOD(set_localRotation);
    SCRIPT_METHOD(get_localScale);
    SCRIPT_METHOD(set_localScale);
    SCRIPT_METHOD(get_lossyScale);
    SCRIPT_METHOD(get_right);
    SCRIPT_METHOD(set_right);
    SCRIPT_METHOD(get_up);
    SCRIPT_METHOD(set_up);
    SCRIPT_METHOD(get_forward);
    SCRIPT_METHOD(get_worldToLocalMatrix);
    SCRIPT_METHOD(get_localToWorldMatrix);
    SCRIPT_METHOD(get_parent);
    SCRIPT_METHOD(set_parent);
    SCRIPT_METHOD(get_parentInternal);
    SCRIPT_METHOD(set_parentInternal);
    builder.Method<static_cast<void (Transform::*)(Transform*)>(&Transform::SetParent)>("SetParent");
    builder.Method<static_cast<void (Transform::*)(Transform*, bool)>(&Transform::SetParent)>("SetParent");
    builder.Method<static_cast<void (Transform::*)(Vector3, Space)>(&Transform::Translate)>("Translate");
    builder.Method<static_cast<void (Transform::*)(Vector3)>(&Transform::Translate)>("Translate");
    builder.Method<static_cast<void (Transform::*)(float, float, float)>(&Transform::Translate)>("Translate");
    builder.Method<static_cast<void (Transform::*)(float, float, float, Space)>(&Transform::Translate)>("Translate");
    builder.Method<static_cast<void (Transform::*)(Vector3, Space)>(&Transform::Rotate)>("Rotate");
    builder.Method<static_cast<void (Transform::*)(Vector3, float, Space)>(&Transform::Rotate)>("Rotate");
    builder.Method<static_cast<void (Transform::*)(Vector3, float)>(&Transform::Rotate)>("Rotate");
    SCRIPT_METHOD(RotateAround);
    SCRIPT_METHOD(RotateAroundInternal).Private();
    builder.Method<static_cast<void (Transform::*)(Vector3, Vector3)>(&Transform::LookAt)>("LookAt");
    builder.Method<static_cast<void (Transform::*)(Transform*, Vector3)>(&Transform::LookAt)>("LookAt");
    builder.Method<static_cast<void (Transform::*)(Transform*)>(&Transform::LookAt)>("LookAt");
    SCRIPT_METHOD(TransformDirection);
    SCRIPT_METHOD(InverseTransformDirection);
    builder.Method<static_cast<Vector3 (Transform::*)(Vector3)>(&Transform::TransformPoint)>("TransformPoint");
    builder.Method<static_cast<Vector3 (Transform::*)(float, float, float)>(&Transform::TransformPoint)>(
        "TransformPoint");
    SCRIPT_METHOD(InverseTransformPoint);
    SCRIPT_METHOD(get_root);
    SCRIPT_METHOD(get_childCount);
    SCRIPT_METHOD(DetachChildren);
    SCRIPT_METHOD(SetAsFirstSibling);
    SCRIPT_METHOD(Find);
    SCRIPT_METHOD(FindChild);
    SCRIPT_METHOD(IsChildOf);
    SCRIPT_METHOD(get_hasChanged);
    SCRIPT_METHOD(set_hasChanged);
    SCRIPT_METHOD(GetChild);
    SCRIPT_METHOD(GetEnumerator);
}
}
