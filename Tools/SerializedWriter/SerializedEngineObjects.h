// Objects of the engine's own classes in a file description: their layout is the class's own
// type tree, and their values start from what a new object of the class writes through its own
// binary transfer, so a description names only the fields it changes. Needs the class registry
// started.
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace SerializedTools
{
// The values a new object of the class writes, as JSON by field name.
bool EngineClassDefaultValues(const ClassType& type, Json& values, std::string& error);

// Lays `changes` over `values`: objects key by key (a key `values` lacks is an error naming its
// path), anything else replaced whole.
bool ApplyFieldChanges(Json& values, const Json& changes, const std::string& path, std::string& error);

// Completes a description: each object whose "class" names a registered engine class that
// "types" does not describe gets that class's type in "types" and its full field values (the
// defaults with the object's "fields" laid over them). Other objects are left as they are.
bool ExpandEngineObjects(Json& description, std::string& error);
}
