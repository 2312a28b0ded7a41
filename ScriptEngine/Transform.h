// Transform as scripts see it: position, rotation and scale in world and local space, the
// parent and the children, and the enumerator over the live child list.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
enum class Space : int32_t
{
    World = 0,
    Self = 1
};
}
SCRIPT_ENUM(RevazErevav::Space, kEngineAssemblyName, "RevazErevav", "Space");

namespace RevazErevav
{
class Transform : public Component
{
    SCRIPT_CLASS(Transform, Component, kEngineAssemblyName, "RevazErevav", "Transform")
public:
    // Walks the children by index over the live list: nothing is copied, so children that
    // leave during the walk shorten it.
    class Enumerator : public ScriptObject
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(Enumerator, ScriptObject, kEngineAssemblyName, "RevazErevav",
                                       "Transform/Enumerator")
    public:
        explicit Enumerator(Transform* owner) : outer(owner), currentIndex(-1) {}

        bool MoveNext();
        ScriptObject* get_Current();
        void Reset() { currentIndex = -1; }

        Transform* outer;
        int32_t currentIndex;
    };

    Vector3 get_position();
    void set_position(Vector3 value);
    Vector3 get_localPosition();
    void set_localPosition(Vector3 value);
    Vector3 get_eulerAngles();
    void set_eulerAngles(Vector3 value);
    Vector3 get_localEulerAngles();
    void set_localEulerAngles(Vector3 value);
    Quaternion get_rotation();
    void set_rotation(Quaternion value);
    Quaternion get_localRotation();
    void set_localRotation(Quaternion value);
    Vector3 get_localScale();
    void set_localScale(Vector3 value);
    Vector3 get_lossyScale();
    // The rotated axes; setting one turns the rotation from the world axis to the value.
    Vector3 get_right();
    void set_right(Vector3 value);
    Vector3 get_up();
    void set_up(Vector3 value);
    Vector3 get_forward();
    Matrix4x4 get_worldToLocalMatrix();
    Matrix4x4 get_localToWorldMatrix();

    Transform* get_parent() { return get_parentInternal(); }
    // Keeps the world position, rotation and scale; on a RectTransform it first warns that
    // SetParent(parent, false) is usually what a UI element wants.
    void set_parent(Transform* value);
    Transform* get_parentInternal();
    void set_parentInternal(Transform* value);
    void SetParent(Transform* parent) { SetParent(parent, true); }
    // True keeps the world values, false the local ones.
    void SetParent(Transform* parent, bool worldPositionStays);

    // Self moves along the transform's own axes; World adds the translation unchanged.
    void Translate(Vector3 translation, Space relativeTo);
    void Translate(Vector3 translation) { Translate(translation, Space::Self); }
    void Translate(float x, float y, float z) { Translate(Vector3(x, y, z), Space::Self); }
    void Translate(float x, float y, float z, Space relativeTo) { Translate(Vector3(x, y, z), relativeTo); }

    // Degrees. Self turns after the local rotation; World turns about the world axes.
    void Rotate(Vector3 eulerAngles, Space relativeTo);
    // Degrees about the axis, taken in the transform's own space for Self.
    void Rotate(Vector3 axis, float angle, Space relativeTo);
    void Rotate(Vector3 axis, float angle) { Rotate(axis, angle, Space::Self); }
    // Degrees about the world axis through the point: moves the position and turns the rotation.
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void RotateAroundInternal(Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp);
    // A null or destroyed target changes nothing.
    void LookAt(Transform* target, Vector3 worldUp);
    void LookAt(Transform* target) { LookAt(target, Vector3::get_up()); }

    Vector3 TransformDirection(Vector3 direction);
    Vector3 InverseTransformDirection(Vector3 direction);
    Vector3 TransformPoint(Vector3 position);
    Vector3 TransformPoint(float x, float y, float z) { return TransformPoint(Vector3{x, y, z}); }
    Vector3 InverseTransformPoint(Vector3 position);

    Transform* get_root();
    int32_t get_childCount();
    void DetachChildren();
    void SetAsFirstSibling();
    // A path of child names separated by "/", ".." for the parent.
    Transform* Find(ScriptString* name);
    Transform* FindChild(ScriptString* name) { return Find(name); }
    // True also for the transform itself.
    bool IsChildOf(Transform* parent);
    bool get_hasChanged();
    void set_hasChanged(bool value);
    // Raises DarevException "Transform child out of bounds" outside 0 .. childCount - 1.
    Transform* GetChild(int32_t index);

    Enumerator* GetEnumerator() { return ScriptNew<Enumerator>(this); }
};
}
