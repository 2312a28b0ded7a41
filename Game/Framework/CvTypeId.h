// A type id: a text id with a display name, equal to another of the same id.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

class CvTypeId : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CvTypeId, ScriptObject, kGameAssemblyName, "", "CvTypeId")
public:
    explicit CvTypeId(ScriptString* id);
    CvTypeId(ScriptString* id, ScriptString* displayName);
    CvTypeId() = default;

    ScriptString* get_TypeId() { return m_typeId; }
    ScriptString* get_DisplayName() { return m_displayName; }
    ScriptString* ToString() { return m_typeId; }
    bool Equals(ScriptObject* other);
    int32_t GetHashCode();

    ScriptString* m_typeId = nullptr;
    ScriptString* m_displayName = nullptr;
};
