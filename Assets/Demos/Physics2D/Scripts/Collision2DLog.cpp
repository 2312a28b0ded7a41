/*
 * Logs 2D trigger and collision messages as lines of own name, message and other name. The three
 * message methods build their text with the shared helpers and hand it to one writer, which passes
 * this object as the line's context.
 */
#include "Assets/Demos/Physics2D/Scripts/Collision2DLog.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"

namespace collision2d_log
{
// Tests the object before reading its name, so a collider that is gone is logged as "null".
std::string NameOf(RevazErevav::Object* object)
{
    return RevazErevav::Object::op_Implicit(object) ? ScriptRuntime::StringToUTF8(object->get_name()) : "null";
}

void Write(Collision2DLog* self, const std::string& text)
{
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}
}

void Collision2DLog::OnTriggerEnter2D(RevazErevav::Collider2D* other)
{
    using namespace collision2d_log;
    Write(this, NameOf(this) + " OnTriggerEnter2D " + NameOf(other));
}

void Collision2DLog::OnTriggerExit2D(RevazErevav::Collider2D* other)
{
    using namespace collision2d_log;
    Write(this, NameOf(this) + " OnTriggerExit2D " + NameOf(other));
}

void Collision2DLog::OnCollisionEnter2D(RevazErevav::Collision2D* collision)
{
    using namespace collision2d_log;
    std::string line = NameOf(this) + " OnCollisionEnter2D " + NameOf(collision->get_collider());
    ScriptArrayOf<RevazErevav::ContactPoint2D>* contacts = collision->get_contacts();
    // The normal is added when there is at least one contact, and it is that of the first alone.
    // With none the line ends after the collider's name.
    if (contacts != nullptr && contacts->GetLength() > 0)
        line += " " + ScriptRuntime::StringToUTF8((*contacts)[0].get_normal().ToString());
    Write(this, line);
}

SCRIPT_MEMBERS(Collision2DLog)
{
    // The engine finds these by name, so they must keep the names of its messages.
    SCRIPT_METHOD(OnTriggerEnter2D);
    SCRIPT_METHOD(OnTriggerExit2D);
    SCRIPT_METHOD(OnCollisionEnter2D);
}
