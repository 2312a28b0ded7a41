/*
 * Turns a contact report into the script-side collision object for one receiver. The class and
 * field layout is looked up by name and cached, then the report is read from the receiver's side,
 * swapping or negating whatever depends on the side.
 */
#include "Runtime/dynamics/ScriptCollision.h"

#include "Runtime/dynamics/Collider.h"
#include "Runtime/dynamics/PhysicsReports.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/scripting/ScriptCollisionLayout.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"

namespace script_collision
{
const ScriptCollisionLayout* GetCollisionLayout()
{
    // Kept for the life of the program once found. While the class is missing, every call searches
    // again.
    static ScriptCollisionLayout layout;
    if (layout.collisionClass == nullptr &&
        !FindScriptCollisionLayout({"Collision", "ContactPoint", "m_ThisCollider", "m_OtherCollider"}, layout))
        return nullptr;
    return &layout;
}
}

ScriptingObjectPtr ConvertContactToScriptCollision(const ContactEvent& report)
{
    using namespace script_collision;
    const ScriptCollisionLayout* layout = GetCollisionLayout();
    if (layout == nullptr)
        return nullptr;

    // Side 0 means the message goes to A, so B is "the other". The report's velocity is A's minus
    // B's, which is why it is negated for A and used as it stands for B.
    const bool toSideA = report.side == 0;
    Rigidbody* otherBody = toSideA ? report.rigidbodyB : report.rigidbodyA;
    Collider* otherCollider = toSideA ? report.colliderB : report.colliderA;
    const Vector3f relativeVelocity = toSideA ? -report.relativeVelocity : report.relativeVelocity;

    ScriptingObjectPtr collision = ScriptingObjectNew(layout->collisionClass);
    WriteScriptField(collision, layout->relativeVelocity, relativeVelocity);
    WriteScriptField(collision, layout->rigidbody, GetScriptingWrapper(otherBody));
    WriteScriptField(collision, layout->collider, GetScriptingWrapper(otherCollider));

    const int32_t count = static_cast<int32_t>(report.points.size());
    // A report without points still gets an array, of length 0.
    ScriptArray* contacts = ScriptingArrayNew(layout->contactClass, layout->contactSize, count);
    for (int32_t i = 0; i < count; ++i)
    {
        const ContactPointRecord& point = report.points[static_cast<size_t>(i)];
        void* element = ScriptingArrayElementAddress(contacts, i, layout->contactSize);
        WriteScriptField(element, layout->point, point.point);
        // Stored normals already suit side A; B sees them reversed.
        WriteScriptField(element, layout->normal, toSideA ? point.normal : -point.normal);
        // Taken from each point rather than from the report, with the same swap by side.
        Collider* own = toSideA ? point.collider0 : point.collider1;
        Collider* other = toSideA ? point.collider1 : point.collider0;
        WriteScriptField(element, layout->contactCollider, GetScriptingWrapper(own));
        WriteScriptField(element, layout->contactOtherCollider, GetScriptingWrapper(other));
    }
    WriteScriptField(collision, layout->contacts, contacts);
    return collision;
}
