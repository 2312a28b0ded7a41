// Script objects as the script side sees them: a boxed bool, Object.Equals and the engine object
// test. Script code over Platform/ScriptRuntime and the engine's Object.
#pragma once

#include "Platform/ScriptRuntime/ScriptObject.h"

namespace RevazErevav
{
class Object;
}

namespace Framework
{
ScriptObject* BoxBool(bool value);
// Object.Equals as the script side sees it: engine objects by the engine's equality, others by
// identity.
bool ObjectEquals(ScriptObject* a, ScriptObject* b);
// The engine object test: set and not destroyed.
bool IsAlive(RevazErevav::Object* object);
}
