/*
 * Looks up a script field by name through a class and its bases, then reads facts off it: the old
 * names its attributes carry, or the class whose fields its stored value holds. Both lookups share
 * one chain walk and answer an unknown field with an empty list or null. Nothing is cached, so
 * each call repeats the walk.
 */
#include "Runtime/scripting/ScriptFieldFormerNames.h"

#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/scripting/ScriptArrayTransfer.h"
#include "Runtime/scripting/ScriptingManager.h"

namespace
{
// Fields are declared once, on the class that declares them: a derived class reaches a base's
// field only by walking up.
ScriptField* FindFieldInClassChain(ScriptClass* klass, const char* fieldName)
{
    if (fieldName == nullptr)
        return nullptr;
    // The nearest class wins: when a derived class and its base both declare a field of this name,
    // the derived one is returned.
    for (ScriptClass* current = klass; current != nullptr; current = ScriptRuntime::ClassGetParent(current))
    {
        if (ScriptField* field = ScriptRuntime::ClassGetFieldFromName(current, fieldName))
            return field;
    }
    return nullptr;
}
}

std::vector<std::string> GetScriptFieldFormerNames(ScriptClass* klass, const char* fieldName)
{
    std::vector<std::string> names;
    ScriptField* field = FindFieldInClassChain(klass, fieldName);
    ScriptClass* attributeClass = GetScriptingManager().GetCommonClasses().formerlySerializedAs;
    if (field == nullptr || attributeClass == nullptr || !ScriptRuntime::FieldHasAttribute(field, attributeClass))
        return names;
    // Attribute instances are read straight from memory, so this handle serves for the offset of
    // the string inside each instance.
    ScriptField* oldName = ScriptRuntime::ClassGetFieldFromName(attributeClass, "m_oldName");
    if (oldName == nullptr)
        return names;
    ScriptArray* attributes = ScriptRuntime::FieldGetCustomAttributes(field, attributeClass);
    const int32_t count = ScriptRuntime::ArrayLength(attributes);
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptObject* attribute = *static_cast<ScriptObject**>(ScriptRuntime::ArrayElementAddress(attributes, i));
        if (attribute == nullptr)
            continue;
        ScriptString* name = *reinterpret_cast<ScriptString**>(reinterpret_cast<char*>(attribute) +
                                                               ScriptRuntime::FieldGetOffset(oldName));
        if (name != nullptr)
            names.push_back(ScriptRuntime::StringToUTF8(name));
    }
    return names;
}

ScriptClass* GetScriptFieldValueClass(ScriptClass* klass, const char* fieldName)
{
    ScriptField* field = FindFieldInClassChain(klass, fieldName);
    if (field == nullptr)
        return nullptr;
    ScriptClass* fieldClass = ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field));
    // For a List<Door> field this yields Door, not the list class, because the stored elements
    // carry Door's fields.
    if (IsScriptArrayOrList(fieldClass))
        return ScriptArrayAccessor::GetElementClassOfField(field);
    return fieldClass;
}
