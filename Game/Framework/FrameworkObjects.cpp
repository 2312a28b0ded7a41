/*
 * Boxes a bool for the script side, and compares and tests objects by the engine's own equality
 * where they are engine objects.
 */
#include "Game/Framework/FrameworkObjects.h"

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Framework
{
ScriptObject* BoxBool(bool value)
{
    return ScriptRuntime::BoxValue(ScriptTypeOf<bool>()->klass, &value);
}

bool ObjectEquals(ScriptObject* a, ScriptObject* b)
{
    // The left operand alone picks the engine's equality.
    if (auto* object = ScriptViewAs<RevazErevav::Object>(a))
        return object->Equals(b);
    return a == b;
}

bool IsAlive(RevazErevav::Object* object)
{
    // A destroyed engine object can still have a non-null address, so the engine's operator
    // decides.
    return RevazErevav::Object::op_Inequality(object, nullptr);
}
}
