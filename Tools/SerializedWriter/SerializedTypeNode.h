// The field layout of a class as the data tools see it: a tree of named, typed fields in
// their order, with the array and align-after marks that decide the binary layout. Built
// from a readable JSON form with shorthands for strings, vectors, references and raw data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace SerializedTools
{
using Json = nlohmann::ordered_json;

struct TypeNode
{
    std::string name;
    std::string type;
    // Fixed size of a leaf value (1, 2, 4 or 8); 0 for nodes with children.
    int leafSize = 0;
    bool isArray = false;   // children are "size" (int) and "data" (the element)
    bool alignAfter = false;
    std::vector<TypeNode> children;
};

struct ClassType
{
    std::string className;
    int32_t classID = -1;
    TypeNode root;  // named "Base", typed with the class name
};

// Leaf types and their sizes: bool, char, SInt8, UInt8 (1); SInt16, UInt16 (2); int,
// unsigned int, SInt32, UInt32, float (4); SInt64, UInt64, double (8). 0 when not a leaf.
int LeafTypeSize(const std::string& type);

// One field in its readable form:
//   {"name": "m_Name", "type": "string"}
//   {"name": "m_Count", "type": "int", "align": true}
//   {"name": "m_Values", "type": "vector", "element": {"type": "float"}}
//   {"name": "m_Target", "type": "PPtr<GameObject>"}             (m_FileID, m_PathID)
//   {"name": "m_Blob", "type": "TypelessData"}                  (byte count, bytes, align)
//   {"name": "m_Position", "type": "Vector3f", "fields": [...]}  (a structure)
//   {"name": "m_Raw", "type": "Array", "array": true, "children": [size, data]} (engine form)
// Strings and vectors of 1- and 2-byte elements align after their data, as the engine's
// transfers do. False with a message on an unknown leaf type or a malformed node.
bool ParseTypeNode(const Json& description, TypeNode& node, std::string& error);
// {"class": "Name", "classID": n, "fields": [...]}
bool ParseClassType(const Json& description, ClassType& type, std::string& error);
// The engine form of a node (every shorthand expanded), for printing.
Json TypeNodeToJson(const TypeNode& node);
}
