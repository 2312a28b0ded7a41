// Where the script side's collision records keep their fields: the record handed to collision
// messages (the other body and collider, the contact points, the relative velocity) and its
// contact point (point, normal and the two colliders), found by name. The 3D and the 2D worlds
// fill records of this one shape under names of their own.
#pragma once

#include <cstdint>
#include <cstring>

#include "Runtime/scripting/ScriptingQueries.h"

struct ScriptCollisionLayout
{
    ScriptingClassPtr collisionClass = nullptr;
    ScriptingClassPtr contactClass = nullptr;
    int32_t contactSize = 0;
    int32_t relativeVelocity = -1;
    int32_t rigidbody = -1;
    int32_t collider = -1;
    int32_t contacts = -1;
    // Offsets within an array element, which holds the contact point unboxed.
    int32_t point = -1;
    int32_t normal = -1;
    int32_t contactCollider = -1;
    int32_t contactOtherCollider = -1;
};

// The names of one world's records and of the contact's two collider fields.
struct ScriptCollisionNames
{
    const char* collisionClass;
    const char* contactClass;
    const char* contactCollider;
    const char* contactOtherCollider;
};

// Looks the classes and fields up in the engine's assembly; false (and the layout untouched)
// when one is missing.
bool FindScriptCollisionLayout(const ScriptCollisionNames& names, ScriptCollisionLayout& layout);

template <class T>
void WriteScriptField(void* base, int32_t offset, const T& value)
{
    std::memcpy(static_cast<char*>(base) + offset, &value, sizeof(T));
}
