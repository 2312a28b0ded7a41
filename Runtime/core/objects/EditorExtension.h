// EditorExtension: the plain base of game objects, components and named assets.
// Adds nothing to Object but its own class id; serializes no fields of its own in the player.
#pragma once

#include "Runtime/core/objects/Object.h"

class EditorExtension : public Object
{
    DECLARE_OBJECT_CLASS(EditorExtension, Object, 18, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    EditorExtension(MemLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    static void RegisterClassCallbacks();
};
