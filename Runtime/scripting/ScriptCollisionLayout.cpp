/*
 * Finds the script classes of a world's collision records and the byte offsets of their fields, so
 * native code can fill the records by plain memory writes. Results gather in a local layout that
 * is handed over only when complete.
 */
#include "Runtime/scripting/ScriptCollisionLayout.h"

#include "Runtime/scripting/ScriptingGlue.h"

namespace
{
// Value types count field offsets as if boxed, behind the object header.
constexpr int32_t kBoxedHeaderSize = 16;

// A missing field gives -1, which FindScriptCollisionLayout relies on to detect it.
int32_t FieldOffset(ScriptingClassPtr klass, const char* name)
{
    ScriptingFieldPtr field = ScriptingClassGetField(klass, name);
    return field != nullptr ? ScriptingFieldGetOffset(field) : -1;
}
}

bool FindScriptCollisionLayout(const ScriptCollisionNames& names, ScriptCollisionLayout& layout)
{
    ScriptingClassPtr collision = ScriptingFindClass("RevazErevav.dll", "RevazErevav", names.collisionClass);
    ScriptingClassPtr contact = ScriptingFindClass("RevazErevav.dll", "RevazErevav", names.contactClass);
    if (collision == nullptr || contact == nullptr)
        return false;
    ScriptCollisionLayout found;
    found.collisionClass = collision;
    found.contactClass = contact;
    found.contactSize = ScriptingClassGetValueSize(contact, nullptr);
    found.relativeVelocity = FieldOffset(collision, "m_RelativeVelocity");
    found.rigidbody = FieldOffset(collision, "m_Rigidbody");
    found.collider = FieldOffset(collision, "m_Collider");
    found.contacts = FieldOffset(collision, "m_Contacts");
    // Array elements have no header, so a field at boxed offset 16 sits at 0. A missing field
    // gives -1 - 16 = -17, still caught by the test for negative offsets below.
    found.point = FieldOffset(contact, "m_Point") - kBoxedHeaderSize;
    found.normal = FieldOffset(contact, "m_Normal") - kBoxedHeaderSize;
    found.contactCollider = FieldOffset(contact, names.contactCollider) - kBoxedHeaderSize;
    found.contactOtherCollider = FieldOffset(contact, names.contactOtherCollider) - kBoxedHeaderSize;
    if (found.relativeVelocity < 0 || found.rigidbody < 0 || found.collider < 0 || found.contacts < 0 ||
        found.point < 0 || found.normal < 0 || found.contactCollider < 0 || found.contactOtherCollider < 0)
        return false;
    layout = found;
    return true;
}
