// TypeTree: one node of the description of a class's serialized fields (field name, type
// name, byte size, version, meta flags), owning its children in field order. Nodes and
// their strings live under the type-tree memory label. Uses LabelAllocator.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/serialize/LabelAllocator.h"

using TypeTreeString = std::basic_string<char, std::char_traits<char>, LabelAllocator<char>>;

class TypeTree
{
public:
    using Children = std::list<TypeTree, LabelAllocator<TypeTree>>;

    TypeTree();
    // Deep: children copied in order, each with its father set to the new node.
    TypeTree(const TypeTree& other);
    TypeTree& operator=(const TypeTree& other);
    ~TypeTree() = default;

    void ClearChildren() { m_Children.clear(); }
    // A new child at the end, with this node as its father.
    TypeTree& AddChild();

    // Byte size, field name, type name, version, the align-after bit and the children
    // pair by pair; index, is-array, offsets, pointers and other meta bits are ignored.
    static bool Equals(const TypeTree& left, const TypeTree& right);
    // Dot-separated field names, each matched exactly against the children in order.
    static const TypeTree* FindChildByPath(const TypeTree& tree, std::string_view path);

    Children m_Children;
    TypeTree* m_Father = nullptr;
    TypeTreeString m_Type;
    TypeTreeString m_Name;
    int32_t m_ByteSize = -1;
    int32_t m_Index = -1;
    int32_t m_IsArray = 0;
    int32_t m_Version = 1;
    uint32_t m_MetaFlag = 0;
    int32_t m_ByteOffset = -1;
    void* m_DirectPtr = nullptr;

private:
    void CopyFields(const TypeTree& other);
};

class Object;
// The object's type tree: its class's fields as its type-tree transfer visits them.
void BuildTypeTree(Object& object, TypeTree& tree, uint32_t transferFlags);
