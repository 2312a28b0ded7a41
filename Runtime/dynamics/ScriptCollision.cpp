#include "Runtime/dynamics/ScriptCollision.h"

#include <cstring>

#include "Runtime/dynamics/Collider.h"
#include "Runtime/dynamics/PhysicsReports.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"

namespace script_collision
{
// Value types count field offsets as if boxed, behind the object header.
constexpr int32_t kBoxedHeaderSize = 16;

// The classes and field offsets, looked up by name once.
struct CollisionLayout
{
    ScriptingClassPtr collisionClass = nullptr;
    ScriptingClassPtr contactClass = nullptr;
    int32_t contactSize = 0;
    int32_t relativeVelocity = -1;
    int32_t rigidbody = -1;
    int32_t collider = -1;
    int32_t contacts = -1;
    int32_t point = -1;
    int32_t normal = -1;
    int32_t thisCollider = -1;
    int32_t otherCollider = -1;
};

int32_t FieldOffset(ScriptingClassPtr klass, const char* name)
{
    ScriptingFieldPtr field = ScriptingClassGetField(klass, name);
    return field != nullptr ? ScriptingFieldGetOffset(field) : -1;
}

const CollisionLayout* GetCollisionLayout()
{
    static CollisionLayout layout;
    if (layout.collisionClass != nullptr)
        return &layout;
    ScriptingClassPtr collision = ScriptingFindClass("RevazErevav.dll", "RevazErevav", "Collision");
    ScriptingClassPtr contact = ScriptingFindClass("RevazErevav.dll", "RevazErevav", "ContactPoint");
    if (collision == nullptr || contact == nullptr)
        return nullptr;
    CollisionLayout found;
    found.contactClass = contact;
    found.contactSize = ScriptingClassGetValueSize(contact, nullptr);
    found.relativeVelocity = FieldOffset(collision, "m_RelativeVelocity");
    found.rigidbody = FieldOffset(collision, "m_Rigidbody");
    found.collider = FieldOffset(collision, "m_Collider");
    found.contacts = FieldOffset(collision, "m_Contacts");
    found.point = FieldOffset(contact, "m_Point") - kBoxedHeaderSize;
    found.normal = FieldOffset(contact, "m_Normal") - kBoxedHeaderSize;
    found.thisCollider = FieldOffset(contact, "m_ThisCollider") - kBoxedHeaderSize;
    found.otherCollider = FieldOffset(contact, "m_OtherCollider") - kBoxedHeaderSize;
    if (found.relativeVelocity < 0 || found.rigidbody < 0 || found.collider < 0 || found.contacts < 0 ||
        found.point < 0 || found.normal < 0 || found.thisCollider < 0 || found.otherCollider < 0)
        return nullptr;
    found.collisionClass = collision;
    layout = found;
    return &layout;
}

template <class T>
void WriteAt(void* base, int32_t offset, const T& value)
{
    std::memcpy(static_cast<char*>(base) + offset, &value, sizeof(T));
}
}

ScriptingObjectPtr ConvertContactToScriptCollision(const ContactEvent& report)
{
    using namespace script_collision;
    const CollisionLayout* layout = GetCollisionLayout();
    if (layout == nullptr)
        return nullptr;

    const bool toSideA = report.side == 0;
    Rigidbody* otherBody = toSideA ? report.rigidbodyB : report.rigidbodyA;
    Collider* otherCollider = toSideA ? report.colliderB : report.colliderA;
    const Vector3f relativeVelocity = toSideA ? -report.relativeVelocity : report.relativeVelocity;

    ScriptingObjectPtr collision = ScriptingObjectNew(layout->collisionClass);
    WriteAt(collision, layout->relativeVelocity, relativeVelocity);
    WriteAt(collision, layout->rigidbody, GetScriptingWrapper(otherBody));
    WriteAt(collision, layout->collider, GetScriptingWrapper(otherCollider));

    const int32_t count = static_cast<int32_t>(report.points.size());
    ScriptArray* contacts = ScriptingArrayNew(layout->contactClass, layout->contactSize, count);
    for (int32_t i = 0; i < count; ++i)
    {
        const ContactPointRecord& point = report.points[static_cast<size_t>(i)];
        void* element = ScriptingArrayElementAddress(contacts, i, layout->contactSize);
        WriteAt(element, layout->point, point.point);
        WriteAt(element, layout->normal, toSideA ? point.normal : -point.normal);
        WriteAt(element, layout->thisCollider, GetScriptingWrapper(toSideA ? point.collider0 : point.collider1));
        WriteAt(element, layout->otherCollider, GetScriptingWrapper(toSideA ? point.collider1 : point.collider0));
    }
    WriteAt(collision, layout->contacts, contacts);
    return collision;
}
