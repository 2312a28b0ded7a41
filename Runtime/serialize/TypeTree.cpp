#include "Runtime/serialize/TypeTree.h"

#include "Runtime/core/objects/Object.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

TypeTree::TypeTree()
    : m_Children(LabelAllocator<TypeTree>(kMemTypeTree)), m_Type(LabelAllocator<char>(kMemTypeTree)),
      m_Name(LabelAllocator<char>(kMemTypeTree))
{
}

TypeTree::TypeTree(const TypeTree& other) : TypeTree()
{
    CopyFields(other);
    m_Father = nullptr;
}

TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (this != &other)
    {
        // Copy first: other may be one of our own descendants.
        TypeTree copy(other);
        m_Children.clear();
        CopyFields(copy);
    }
    return *this;
}

void TypeTree::CopyFields(const TypeTree& other)
{
    m_Type = other.m_Type;
    m_Name = other.m_Name;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlag = other.m_MetaFlag;
    m_ByteOffset = other.m_ByteOffset;
    m_DirectPtr = other.m_DirectPtr;
    for (const TypeTree& child : other.m_Children)
    {
        TypeTree& added = AddChild();
        added.CopyFields(child);
    }
}

TypeTree& TypeTree::AddChild()
{
    m_Children.emplace_back();
    TypeTree& child = m_Children.back();
    child.m_Father = this;
    return child;
}

bool TypeTree::Equals(const TypeTree& left, const TypeTree& right)
{
    if (left.m_ByteSize != right.m_ByteSize || left.m_Name != right.m_Name || left.m_Type != right.m_Type ||
        left.m_Version != right.m_Version ||
        (left.m_MetaFlag & kAlignAfterMetaFlag) != (right.m_MetaFlag & kAlignAfterMetaFlag) ||
        left.m_Children.size() != right.m_Children.size())
        return false;
    auto rightChild = right.m_Children.begin();
    for (const TypeTree& leftChild : left.m_Children)
    {
        if (!Equals(leftChild, *rightChild))
            return false;
        ++rightChild;
    }
    return true;
}

const TypeTree* TypeTree::FindChildByPath(const TypeTree& tree, std::string_view path)
{
    const TypeTree* node = &tree;
    while (true)
    {
        const size_t dot = path.find('.');
        const std::string_view component = path.substr(0, dot);
        const TypeTree* match = nullptr;
        for (const TypeTree& child : node->m_Children)
        {
            if (std::string_view(child.m_Name.data(), child.m_Name.size()) == component)
            {
                match = &child;
                break;
            }
        }
        if (match == nullptr)
            return nullptr;
        node = match;
        if (dot == std::string_view::npos)
            return node;
        path.remove_prefix(dot + 1);
    }
}

void BuildTypeTree(Object& object, TypeTree& tree, uint32_t transferFlags)
{
    tree = TypeTree();
    const ClassRecord* record = GetRegisteredClass(object.GetClassIDVirtual());
    TypeTreeTransfer transfer(tree, transferFlags);
    transfer.SetObject(&object, record != nullptr ? record->instanceSize : 0);
    object.VirtualTransferTypeTree(transfer);
}
