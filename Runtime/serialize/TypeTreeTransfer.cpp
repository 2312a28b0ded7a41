#include "Runtime/serialize/TypeTreeTransfer.h"

void TypeTreeTransfer::BeginTransfer(const char* name, const char* typeName, const void* variable,
                                     uint32_t metaFlags)
{
    TypeTree* node;
    if (m_Current != nullptr)
    {
        node = &m_Current->AddChild();
        node->m_MetaFlag = (metaFlags | m_Current->m_MetaFlag) & ~uint32_t(kChildAlignsMetaFlag);
    }
    else
    {
        // A second root after the first one closed would replace it; the walk has one root.
        node = &m_Root;
        node->m_Father = nullptr;
        node->m_MetaFlag = metaFlags;
    }
    node->m_Name = name;
    node->m_Type = typeName;
    node->m_ByteSize = 0;
    node->m_Index = m_NextIndex++;
    node->m_ByteOffset = -1;
    const uint8_t* address = static_cast<const uint8_t*>(variable);
    if (m_Object != nullptr && address >= m_Object && address < m_Object + m_ObjectSize)
        node->m_ByteOffset = static_cast<int32_t>(address - m_Object);
    node->m_DirectPtr = const_cast<void*>(variable);
    m_Current = node;
}

void TypeTreeTransfer::EndTransfer()
{
    TypeTree* child = m_Current;
    TypeTree* father = child->m_Father;
    m_Current = father;
    if (father == nullptr)
        return;
    if (father->m_ByteSize == -1 || child->m_ByteSize == -1)
        father->m_ByteSize = -1;
    else
        father->m_ByteSize += child->m_ByteSize;
    if (child->m_MetaFlag & kChildAlignsMetaFlag)
        father->m_MetaFlag |= kChildAlignsMetaFlag;
}

void TypeTreeTransfer::BeginArrayTransfer(const char* name, const char* typeName, int32_t& size,
                                          uint32_t metaFlags)
{
    BeginTransfer(name, typeName, nullptr, metaFlags);
    m_Current->m_IsArray = 1;
    BeginTransfer("size", "int", &size, 0);
    m_Current->m_ByteSize = 4;
    EndTransfer();
}

void TypeTreeTransfer::EndArrayTransfer()
{
    m_Current->m_ByteSize = -1;
    EndTransfer();
}

void TypeTreeTransfer::Align()
{
    if (m_Current == nullptr || m_Current->m_Children.empty())
        return;
    m_Current->m_Children.back().m_MetaFlag |= kAlignAfterMetaFlag;
    m_Current->m_MetaFlag |= kChildAlignsMetaFlag;
}

void TypeTreeTransfer::TransferTypelessSize(uint32_t&, const char* name, uint32_t metaFlags)
{
    int32_t size = 0;
    uint8_t element = 0;
    BeginArrayTransfer(name, "TypelessData", size, metaFlags);
    BeginTransfer("data", "UInt8", &element, 0);
    m_Current->m_ByteSize = 1;
    EndTransfer();
    m_TypelessPending = true;
    EndArrayTransfer();
    Align();
}

void TypeTreeTransfer::TransferTypelessBytes(uint32_t, void*)
{
    m_TypelessPending = false;
}
