// NamedObject: the base of every asset that carries a serialized name. Owns the
// name text, allocated under the object's own memory label, and its transfer as "m_Name".
#pragma once

#include "Runtime/core/objects/EditorExtension.h"

// Replaces a name kept as text under an object's label, null while empty; equal text changes
// nothing and allocates nothing.
void ReplaceObjectName(char*& storage, const char* name, MemLabel label);

class NamedObject : public EditorExtension
{
    DECLARE_OBJECT_CLASS(NamedObject, EditorExtension, 130, true)
    DECLARE_OBJECT_SERIALIZE()

public:
    NamedObject(MemLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    ~NamedObject() override;
    static void RegisterClassCallbacks();

    const char* GetName() const override { return m_Name != nullptr ? m_Name : ""; }
    // Equal text changes nothing and allocates nothing.
    void SetName(const char* name) override;

private:
    char* m_Name = nullptr; // null while empty
};
