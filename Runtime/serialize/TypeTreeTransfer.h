// TypeTreeTransfer: the visitor that records a class's field walk as a TypeTree (field
// and type names, byte sizes, versions, meta flags, byte offsets inside the object).
// Uses TypeTree and SerializeTraits.
#pragma once

#include <cstdint>

#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/serialize/TypeTree.h"

class TypeTreeTransfer
{
public:
    TypeTreeTransfer(TypeTree& root, uint32_t transferFlags) : m_Flags(transferFlags), m_Root(root) {}
    TypeTreeTransfer(const TypeTreeTransfer&) = delete;
    TypeTreeTransfer& operator=(const TypeTreeTransfer&) = delete;

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return true; }
    uint32_t GetFlags() const { return m_Flags; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kTransferReadWriteFromSerializedFile) != 0; }

    // Byte offsets are recorded for variables that lie inside [object, object + size).
    void SetObject(const void* object, int32_t objectSize)
    {
        m_Object = static_cast<const uint8_t*>(object);
        m_ObjectSize = objectSize;
    }

    // The caller's context for a nested walk, kept for it and never read here: the animation
    // constants keep their blob allocator in it while they are transferred.
    void SetUserData(void* userData) { m_UserData = userData; }
    void* GetUserData() const { return m_UserData; }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        TransferWithTypeString(data, name, SerializeTraits<T>::GetTypeString(), metaFlags);
    }

    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName, uint32_t metaFlags = 0)
    {
        BeginTransfer(name, typeName, &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }

    template <class T>
    void TransferBasicData(T&)
    {
        m_Current->m_ByteSize = static_cast<int32_t>(sizeof(T));
    }

    template <class Container>
    void TransferSTLStyleArray(Container&, uint32_t metaFlags = 0)
    {
        int32_t size = 0;
        typename ArrayAdapter<Container>::Element element{};
        BeginArrayTransfer("Array", "Array", size, metaFlags);
        Transfer(element, "data");
        EndArrayTransfer();
    }

    // Two "int" children of byte size 4 under the reference's node.
    template <class Reference>
    void TransferPPtr(Reference&)
    {
        int32_t fileID = 0;
        int32_t pathID = 0;
        BeginTransfer("m_FileID", "int", &fileID, kHideInEditorMetaFlag);
        m_Current->m_ByteSize = 4;
        EndTransfer();
        BeginTransfer("m_PathID", "int", &pathID, kHideInEditorMetaFlag);
        m_Current->m_ByteSize = 4;
        EndTransfer();
    }

    void BeginTransfer(const char* name, const char* typeName, const void* variable, uint32_t metaFlags);
    void EndTransfer();
    void BeginArrayTransfer(const char* name, const char* typeName, int32_t& size, uint32_t metaFlags);
    void EndArrayTransfer();

    void SetVersion(int32_t version) { m_Current->m_Version = version; }
    void AddMetaFlag(uint32_t metaFlags) { m_Current->m_MetaFlag |= metaFlags; }
    // The field just visited aligns after itself.
    void Align();

    // A "TypelessData" array of "UInt8", aligned after.
    void TransferTypelessSize(uint32_t& byteCount, const char* name, uint32_t metaFlags = 0);
    void TransferTypelessBytes(uint32_t byteCount, void* data);

    TypeTree* GetCurrentNode() const { return m_Current; }

private:
    uint32_t m_Flags;
    TypeTree& m_Root;
    TypeTree* m_Current = nullptr;
    const uint8_t* m_Object = nullptr;
    int32_t m_ObjectSize = 0;
    int32_t m_NextIndex = 0;
    bool m_TypelessPending = false;
    void* m_UserData = nullptr;
};
