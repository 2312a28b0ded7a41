/*
 * Turns JSON descriptions of fields into trees of TypeNode and back. ParseClassType sets up a root
 * node and hands its field list to ParseChildren, which calls ParseTypeNode for each entry;
 * ParseTypeNode calls ParseChildren or itself for nested fields, so one call builds a whole
 * subtree. Shorthands are expanded during parsing, so TypeNodeToJson prints the full form, which
 * ParseTypeNode reads back through its "children" branch. The first failure sets the message and
 * ends the walk with false.
 */
#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace SerializedTools
{
namespace
{
TypeNode Leaf(const std::string& name, const std::string& type)
{
    TypeNode node;
    node.name = name;
    node.type = type;
    node.leafSize = LeafTypeSize(type);
    return node;
}

// The engine's array node: a "size" int, then the element as "data".
TypeNode ArrayNode(const std::string& name, const std::string& type, TypeNode element)
{
    TypeNode node;
    node.name = name;
    node.type = type;
    node.isArray = true;
    // The element keeps its type and children but loses the name it was parsed with.
    element.name = "data";
    node.children.push_back(Leaf("size", "int"));
    node.children.push_back(std::move(element));
    return node;
}

// Appends in list order, which is the order of the fields in the binary layout. An empty list
// succeeds, and after a failure the children parsed so far stay in the node.
bool ParseChildren(const Json& list, TypeNode& node, std::string& error)
{
    if (!list.is_array())
    {
        error = "the fields of '" + node.name + "' are not a list";
        return false;
    }
    for (const Json& child : list)
    {
        TypeNode parsed;
        if (!ParseTypeNode(child, parsed, error))
            return false;
        node.children.push_back(std::move(parsed));
    }
    return true;
}
}

// The match is exact and case-sensitive; ParseTypeNode relies on the 0 to tell an unknown type
// from a leaf.
int LeafTypeSize(const std::string& type)
{
    if (type == "bool" || type == "char" || type == "SInt8" || type == "UInt8")
        return 1;
    if (type == "SInt16" || type == "UInt16")
        return 2;
    if (type == "int" || type == "unsigned int" || type == "SInt32" || type == "UInt32" || type == "float")
        return 4;
    if (type == "SInt64" || type == "UInt64" || type == "double")
        return 8;
    return 0;
}

bool ParseTypeNode(const Json& description, TypeNode& node, std::string& error)
{
    if (!description.is_object() || !description.contains("type") || !description["type"].is_string())
    {
        error = "a field needs a \"type\": " + description.dump();
        return false;
    }
    // Clears a reused node, since the branches below append children and only ever set marks.
    node = TypeNode();
    node.type = description["type"].get<std::string>();
    node.name = description.value("name", std::string("data"));

    // The engine form is tested first: an expanded string still has the type "string", and testing
    // the type first would expand it again and ignore its listed children.
    if (description.contains("children"))
    {
        if (!ParseChildren(description["children"], node, error))
            return false;
        node.isArray = description.value("array", false);
        if (node.isArray && node.children.size() != 2)
        {
            error = "the array '" + node.name + "' needs exactly a size and a data child";
            return false;
        }
        // An empty "children" list is read as a leaf, so {"type": "int", "children": []} gets size
        // 4.
        if (node.children.empty())
            node.leafSize = LeafTypeSize(node.type);
    }
    else if (node.type == "string")
    {
        // The padding mark sits on the inner array, not on the string node around it.
        TypeNode array = ArrayNode("Array", "Array", Leaf("data", "char"));
        array.alignAfter = true;
        node.children.push_back(std::move(array));
    }
    else if (description.contains("element"))
    {
        TypeNode element;
        if (!ParseTypeNode(description["element"], element, error))
            return false;
        // Runs of 1- and 2-byte values are padded to 4 bytes after their data.
        const bool alignData = element.leafSize == 1 || element.leafSize == 2;
        // Three UInt8 elements take 4 bytes of count and 3 of data, so 1 byte of padding follows.
        // A structure or string element has leafSize 0 and leaves the mark off.
        TypeNode array = ArrayNode("Array", "Array", std::move(element));
        array.alignAfter = alignData;
        node.children.push_back(std::move(array));
    }
    else if (node.type.rfind("PPtr<", 0) == 0)
    {
        node.children.push_back(Leaf("m_FileID", "int"));
        node.children.push_back(Leaf("m_PathID", "int"));
    }
    else if (node.type == "TypelessData")
    {
        // Here the node itself becomes the array, with no "Array" child between as strings and
        // vectors have.
        node = ArrayNode(node.name, node.type, Leaf("data", "UInt8"));
        node.alignAfter = true;
    }
    else if (description.contains("fields"))
    {
        if (!ParseChildren(description["fields"], node, error))
            return false;
    }
    else
    {
        node.leafSize = LeafTypeSize(node.type);
    }

    // Catches a misspelt leaf type as well as a structure whose field list is empty.
    if (node.children.empty() && node.leafSize == 0)
    {
        error = "unknown type '" + node.type + "' of field '" + node.name + "' (a structure needs \"fields\")";
        return false;
    }
    // Only adds the mark: "align": false does not remove the one a shorthand has set.
    if (description.value("align", false))
        node.alignAfter = true;
    return true;
}

bool ParseClassType(const Json& description, ClassType& type, std::string& error)
{
    if (!description.is_object() || !description.contains("class") || !description["class"].is_string())
    {
        error = "a type needs a \"class\" name: " + description.dump();
        return false;
    }
    type = ClassType();
    type.className = description["class"].get<std::string>();
    if (description.contains("classID"))
    {
        if (!description["classID"].is_number_integer())
        {
            error = "the class id of '" + type.className + "' is not an integer";
            return false;
        }
        type.classID = description["classID"].get<int32_t>();
    }
    type.root.name = "Base";
    type.root.type = type.className;
    // "fields" may be left out: the root is not put through ParseTypeNode, so a class with no
    // children is accepted.
    if (description.contains("fields") && !ParseChildren(description["fields"], type.root, error))
        return false;
    return true;
}

// The leaf size is not written, because parsing derives it again from the type name.
Json TypeNodeToJson(const TypeNode& node)
{
    Json json;
    json["name"] = node.name;
    json["type"] = node.type;
    if (node.isArray)
        json["array"] = true;
    if (node.alignAfter)
        json["align"] = true;
    if (!node.children.empty())
    {
        Json children = Json::array();
        for (const TypeNode& child : node.children)
            children.push_back(TypeNodeToJson(child));
        json["children"] = std::move(children);
    }
    return json;
}
}
