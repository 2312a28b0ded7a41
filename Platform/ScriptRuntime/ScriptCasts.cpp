/*
 * Tests and casts rest on one subclass check against the object's runtime class. The view turns a
 * failed check into null and the cast turns it into an exception, while arrays are judged by their
 * element class. Successful casts return the same pointer, with no copy or conversion.
 */
#include "Platform/ScriptRuntime/ScriptCasts.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptRuntime
{
bool ObjectIsInstanceOf(const ScriptObject* object, const ScriptClass* klass)
{
    return object != nullptr && ClassIsSubclassOf(object->GetScriptClass(), klass, true);
}

ScriptObject* ObjectViewAs(ScriptObject* object, const ScriptClass* klass)
{
    return ObjectIsInstanceOf(object, klass) ? object : nullptr;
}

ScriptObject* ObjectCastTo(ScriptObject* object, const ScriptClass* klass)
{
    if (object != nullptr && !ObjectIsInstanceOf(object, klass))
        RaiseInvalidCast();
    return object;
}

ScriptArray* ArrayCastTo(ScriptObject* object, const ScriptClass* elementClass)
{
    // Null casts to any array type, so it leaves before its class is read.
    if (object == nullptr)
        return nullptr;
    const ScriptClass* actual = object->GetScriptClass();
    // Must come before elementClass is used, which is meaningful here only for an array class.
    if (actual == nullptr || actual->category != ScriptClassCategory::Array)
        RaiseInvalidCast();
    const ScriptClass* actualElement = actual->elementClass;
    // Reference elements are read through a base-class view safely; value elements only
    // when they are exactly the asked type, their layout differing otherwise.
    const bool fits = actualElement == elementClass ||
                      (!ClassIsValueType(actualElement) && !ClassIsValueType(elementClass) &&
                       ClassIsSubclassOf(actualElement, elementClass, true));
    if (!fits)
        RaiseInvalidCast();
    return static_cast<ScriptArray*>(object);
}

void RaiseInvalidCast()
{
    RaiseNew("System", "InvalidCastException", "Specified cast is not valid.");
}
}
