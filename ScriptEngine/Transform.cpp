// Transform's members: the internal-call members pass records by address to the engine, the
// rest is script logic over them.
#include "ScriptEngine/Transform.h"

#include "Platform/ScriptRuntime/InternalCalls/TransformCalls.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/RectTransform.h"

namespace RevazErevav
{
// Gives scripts an object's pose, its place in the hierarchy and the operations built on both. No
// pose is stored here: the composite members read position or rotation from the engine, compute
// with vectors and quaternions, and write the result back through the setters. Angles reach Rotate
// and RotateAround in degrees, while RotateAroundInternal takes radians, so callers convert first.
// Children are walked by Enumerator, which relies on get_childCount and GetChild. The member lists
// at the end make all this reachable from scripts.
Vector3 Transform::get_position()
{
    Vector3 value;
    CallEngine<InternalCalls::Transform::INTERNAL_get_position>(this, value);
    return value;
}

void Transform::set_position(Vector3 value)
{
    CallEngine<InternalCalls::Transform::INTERNAL_set_position>(this, value);
}

// The local is only a slot for the engine to fill, and it is read after the call returns. The
// other getters for vectors, quaternions and matrices follow the same pattern.
Vector3 Transform::get_localPosition()
{
    Vector3 value;
    CallEngine<InternalCalls::Transform::INTERNAL_get_localPosition>(this, value);
    return value;
}

void Transform::set_localPosition(Vector3 value)
{
    CallEngine<InternalCalls::Transform::INTERNAL_set_localPosition>(this, value);
}

Vector3 Transform::get_localEulerAngles()
{
    Vector3 value;
    CallEngine<InternalCalls::Transform::INTERNAL_get_localEulerAngles>(this, value);
    return value;
}

void Transform::set_localEulerAngles(Vector3 value)
{
    CallEngine<InternalCalls::Transform::INTERNAL_set_localEulerAngles>(this, value);
}

Quaternion Transform::get_rotation()
{
    Quaternion value;
    CallEngine<InternalCalls::Transform::INTERNAL_get_rotation>(this, value);
    return value;
}

void Transform::set_rotation(Quaternion value)
{
    CallEngine<InternalCalls::Transform::INTERNAL_set_rotation>(this, value);
}

Quaternion Transform::get_localRotation()
{
    Quaternion value;
    CallEngine<InternalCalls::Transform::INTERNAL_get_localRotation>(this, value);
    return value;
}

void Transform::set_localRotation(Quaternion value)
{
    CallEngine<InternalCalls::Transform::INTERNAL_set_localRotation>(this, value);
}

Vector3 Transform::get_localScale()
{
    Vector3 value;
    CallEngine<InternalCalls::Transform::INTERNAL_get_localScale>(this, value);
    return value;
}

void Transform::set_localScale(Vector3 value)
{
    CallEngine<InternalCalls::Transform::INTERNAL_set_localScale>(this, value);
}

Vector3 Transform::get_lossyScale()
{
    Vector3 value;
    CallEngine<InternalCalls::Transform::INTERNAL_get_lossyScale>(this, value);
    return value;
}

Matrix4x4 Transform::get_worldToLocalMatrix()
{
    Matrix4x4 value;
    CallEngine<InternalCalls::Transform::INTERNAL_get_worldToLocalMatrix>(this, value);
    return value;
}

Matrix4x4 Transform::get_localToWorldMatrix()
{
    Matrix4x4 value;
    CallEngine<InternalCalls::Transform::INTERNAL_get_localToWorldMatrix>(this, value);
    return value;
}

Transform* Transform::get_parentInternal()
{
    return CallEngine<InternalCalls::Transform::get_parentInternal, Transform*>(this);
}

// Changes the parent without the RectTransform check, which belongs to set_parent alone.
void Transform::set_parentInternal(Transform* value)
{
    CallEngine<InternalCalls::Transform::set_parentInternal>(this, value);
}

// The test uses the object's runtime class, so a RectTransform held as a plain Transform is
// recognised too. The warning does not stop the change: the parent is set either way.
void Transform::set_parent(Transform* value)
{
    if (ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(this), ScriptClassOf<RectTransform>(), false))
        Debug::LogWarning(
            ScriptRuntime::StringNewUTF8(
                "Parent of RectTransform is being set with parent property. Consider using the SetParent method "
                "instead, with the worldPositionStays argument set to false. This will retain local orientation and "
                "scale rather than world orientation and scale, which can prevent common UI scaling issues."),
            this);
    set_parentInternal(value);
}

// Goes straight to the engine and does not pass through set_parent, so a RectTransform gets no
// warning here.
void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    CallEngine<InternalCalls::Transform::SetParent>(this, parent, worldPositionStays);
}

namespace
{
// pi / 180 as a 32-bit float.
constexpr float kTransformDegreesToRadians = 0.017453292f;
}

// Derived from the world rotation, not from stored angles. 370 and 10 degrees about one axis are
// the same orientation, so the numbers written by set_eulerAngles need not be the ones read back.
Vector3 Transform::get_eulerAngles()
{
    return get_rotation().get_eulerAngles();
}

void Transform::set_eulerAngles(Vector3 value)
{
    set_rotation(Quaternion::Euler(value));
}

// Turns the fixed x axis by the world rotation. After a quarter turn about y, (1, 0, 0) becomes
// (0, 0, -1).
Vector3 Transform::get_right()
{
    return get_rotation() * Vector3::get_right();
}

// Replaces the whole rotation with the one that carries the fixed x axis onto the value. The old
// rotation plays no part, so any earlier roll about that axis is lost.
void Transform::set_right(Vector3 value)
{
    set_rotation(Quaternion::FromToRotation(Vector3::get_right(), value));
}

Vector3 Transform::get_up()
{
    return get_rotation() * Vector3::get_up();
}

// Works as set_right does, but from the fixed y axis: setting (0, 1, 0) leaves no turn at all,
// whatever the rotation was before.
void Transform::set_up(Vector3 value)
{
    set_rotation(Quaternion::FromToRotation(Vector3::get_up(), value));
}

Vector3 Transform::get_forward()
{
    return get_rotation() * Vector3::get_forward();
}

// Builds one turn from the three angles in degrees, then applies it about the object's own axes or
// about the world's, depending on relativeTo.
void Transform::Rotate(Vector3 eulerAngles, Space relativeTo)
{
    const Quaternion turn = Quaternion::Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
    if (relativeTo == Space::Self)
    {
        // Multiplying on the right applies the turn in the object's own frame. With the factors
        // swapped it would turn about the parent's axes.
        set_localRotation(get_localRotation() * turn);
        return;
    }
    // The rotation is read three times before the write, and multiplied in exactly this order.
    const Quaternion first = get_rotation();
    const Quaternion second = get_rotation();
    const Quaternion third = get_rotation();
    const Quaternion inverseTimesTurn = Quaternion::Inverse(second) * turn;
    const Quaternion conjugated = inverseTimesTurn * third;
    // With R for the rotation read, this is R * (inverse(R) * turn * R), which reduces to turn *
    // R: the turn is applied after the current rotation, about the world axes. Regrouping the
    // products would keep the meaning but could change the last bits of the floats.
    set_rotation(first * conjugated);
}

// Turns about a single axis. The axis is in the object's frame for Space::Self and is otherwise
// taken as a world axis.
void Transform::Rotate(Vector3 axis, float angle, Space relativeTo)
{
    if (relativeTo == Space::Self)
    {
        // The null check must come before TransformDirection, which is called on this pointer.
        Transform* self = get_transform();
        if (self == nullptr)
            ScriptRuntime::RaiseNullReference();
        // RotateAroundInternal is given a world axis in both cases, so a local one is converted
        // first.
        axis = self->TransformDirection(axis);
    }
    // Degrees become radians here: 90 * 0.017453292 is about 1.5708.
    RotateAroundInternal(axis, angle * kTransformDegreesToRadians);
}

// Swings the object around a world point and turns it by the same angle, so it keeps the same side
// towards the point. The position and the rotation are written in two separate steps.
void Transform::RotateAround(Vector3 point, Vector3 axis, float angle)
{
    const Vector3 start = get_position();
    // AngleAxis takes the angle in degrees, unlike the internal call at the end of this method.
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is turned and added back. With the point at (1, 0, 0), the object
    // at (3, 0, 0) and 180 degrees about y, the offset (2, 0, 0) becomes (-2, 0, 0) and the object
    // lands at (-1, 0, 0).
    set_position(point + turn * (start - point));
    // Without this the object would move along the circle but keep facing the way it did before.
    RotateAroundInternal(axis, angle * kTransformDegreesToRadians);
}

// Every value but Space::World is treated as local: the movement is first turned into world space,
// because it is added to a world position. From (1, 2, 3), a world move of (0, 0, 2) ends at (1,
// 2, 5).
void Transform::Translate(Vector3 translation, Space relativeTo)
{
    const Vector3 start = get_position();
    if (relativeTo != Space::World)
        translation = TransformDirection(translation);
    set_position(start + translation);
}

// Expects radians and does not convert, so a new caller has to multiply degrees by
// kTransformDegreesToRadians as the methods above do.
void Transform::RotateAroundInternal(Vector3 axis, float angle)
{
    CallEngine<InternalCalls::Transform::INTERNAL_CALL_RotateAroundInternal>(this, axis, angle);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp)
{
    CallEngine<InternalCalls::Transform::INTERNAL_CALL_LookAt>(this, worldPosition, worldUp);
}

// Aims at where the target is now. The position is read once, so following a moving target takes a
// call for each update.
void Transform::LookAt(Transform* target, Vector3 worldUp)
{
    // Compares with Object's own equality operator instead of a bare pointer test. A target equal
    // to null leaves the rotation as it is.
    if (Object::op_Equality(target, nullptr))
        return;
    LookAt(target->get_position(), worldUp);
}

// For directions and axes; Rotate and Translate use it to bring local input into world space.
// Places go through TransformPoint instead.
Vector3 Transform::TransformDirection(Vector3 direction)
{
    return CallEngine<InternalCalls::Transform::INTERNAL_CALL_TransformDirection, Vector3>(this, direction);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction)
{
    return CallEngine<InternalCalls::Transform::INTERNAL_CALL_InverseTransformDirection, Vector3>(this, direction);
}

Vector3 Transform::TransformPoint(Vector3 position)
{
    return CallEngine<InternalCalls::Transform::INTERNAL_CALL_TransformPoint, Vector3>(this, position);
}

Vector3 Transform::InverseTransformPoint(Vector3 position)
{
    return CallEngine<InternalCalls::Transform::INTERNAL_CALL_InverseTransformPoint, Vector3>(this, position);
}

Transform* Transform::get_root()
{
    return CallEngine<InternalCalls::Transform::get_root, Transform*>(this);
}

int32_t Transform::get_childCount()
{
    return CallEngine<InternalCalls::Transform::get_childCount>(this);
}

void Transform::DetachChildren()
{
    CallEngine<InternalCalls::Transform::DetachChildren>(this);
}

void Transform::SetAsFirstSibling()
{
    CallEngine<InternalCalls::Transform::SetAsFirstSibling>(this);
}

Transform* Transform::Find(ScriptString* name)
{
    return CallEngine<InternalCalls::Transform::Find, Transform*>(this, name);
}

bool Transform::IsChildOf(Transform* parent)
{
    return CallEngine<InternalCalls::Transform::IsChildOf>(this, parent);
}

bool Transform::get_hasChanged()
{
    return CallEngine<InternalCalls::Transform::get_hasChanged>(this);
}

void Transform::set_hasChanged(bool value)
{
    CallEngine<InternalCalls::Transform::set_hasChanged>(this, value);
}

// The index is passed on unchecked. Enumerator::get_Current depends on this method for each child
// it returns.
Transform* Transform::GetChild(int32_t index)
{
    return CallEngine<InternalCalls::Transform::GetChild, Transform*>(this, index);
}

// Steps to the next child and tells whether there is one. The count is asked for again at each
// step, so adding or removing children during a loop moves its end.
bool Transform::Enumerator::MoveNext()
{
    if (outer == nullptr)
        ScriptRuntime::RaiseNullReference();
    const int32_t count = outer->get_childCount();
    // The index goes up before the comparison, even on the step that returns false. With two
    // children, stepping to 0 and 1 gives true and stepping to 2 gives false.
    return ++currentIndex < count;
}

// Reads the child at the present index without moving, so repeated reads ask for the same index.
// It is meant to follow a MoveNext that returned true.
ScriptObject* Transform::Enumerator::get_Current()
{
    if (outer == nullptr)
        ScriptRuntime::RaiseNullReference();
    return outer->GetChild(currentIndex);
}

SCRIPT_MEMBERS(Transform::Enumerator)
{
    // The runtime needs the interface declared to let scripts use this class as an IEnumerator.
    // Both fields are listed as private.
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(outer).Private();
    SCRIPT_FIELD(currentIndex).Private();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
    SCRIPT_METHOD(Reset);
}

SCRIPT_MEMBERS(Transform)
{
    // Together with GetEnumerator, listed last, this lets a script loop over a transform to visit
    // its children.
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
    // Overloads share one script name, so each needs a cast to say which signature is meant. A new
    // overload needs its own line here, while a member without overloads can use SCRIPT_METHOD.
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
    // Listed as private, so scripts are meant to turn objects through Rotate and RotateAround,
    // which take degrees.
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
