/*
 * Turns each particle collision message into one log line naming both sides, with this object
 * passed along as the line's context.
 */
#include "Assets/Demos/Particles/Scripts/CollisionLog.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"

namespace collision_log
{
// The engine's own object test comes before the name is read, so a missing object is written as
// "null".
std::string NameOf(RevazErevav::Object* object)
{
    return RevazErevav::Object::op_Implicit(object) ? ScriptRuntime::StringToUTF8(object->get_name()) : "null";
}
}  // namespace collision_log

void CollisionLog::OnParticleCollision(RevazErevav::GameObject* other)
{
    using namespace collision_log;
    const std::string line = NameOf(this) + " OnParticleCollision " + NameOf(other);
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(line.c_str()), this);
}

SCRIPT_MEMBERS(CollisionLog)
{
    SCRIPT_METHOD(OnParticleCollision);
}
