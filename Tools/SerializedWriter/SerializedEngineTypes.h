// The field layouts of the engine's own classes for the dump: a class's type tree, built by
// its type-tree transfer on a temporary object, turned into the tools' type nodes. Needs
// the class registry started (the dump tool starts it).
#pragma once

#include <cstdint>
#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

class TypeTree;

namespace SerializedTools
{
// False with a message for a node the tools cannot walk (a leaf of an unknown type, an
// array node without its size and data children).
bool TypeNodeFromTypeTree(const TypeTree& tree, TypeNode& node, std::string& error);

// False for a class that is not registered, is abstract, or has fields the tools cannot walk.
bool EngineClassType(int32_t classID, ClassType& type);
}
