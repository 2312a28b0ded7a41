/*
 * Serializes the package bytes and keeps, outside the serialized data, one owned copy of the
 * linked binary per prototype name, which stays at the same address until the package is
 * destroyed.
 */
#include "Runtime/procedural/ProceduralPackage.h"

#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/serialize/TransferFunctions.h"

ProceduralPackage::ProceduralPackage(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

ProceduralPackage::~ProceduralPackage()
{
    for (auto& [name, stored] : m_LinkedData)
        FreeWithLabel(stored.data, kMemProcedural);
}

template <class TransferFunction>
void ProceduralPackage::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_PackageData);
}

IMPLEMENT_OBJECT_SERIALIZE(ProceduralPackage)

const uint8_t* ProceduralPackage::GetLinkedData(const std::string& prototype, size_t* size) const
{
    auto found = m_LinkedData.find(prototype);
    if (found == m_LinkedData.end())
        return nullptr;
    if (size != nullptr)
        *size = found->second.size;
    return found->second.data;
}

bool ProceduralPackage::StoreLinkedData(const std::string& prototype, const uint8_t* binary, size_t size)
{
    // A second store is refused: overwriting the entry would lose the buffer the destructor has to
    // free, and callers may still hold the pointer GetLinkedData returned.
    if (HasLinkedData(prototype))
    {
        LogWarning("Trying to save linked procedural data to a package that already has it", GetInstanceID());
        return false;
    }
    auto* copy = static_cast<uint8_t*>(AllocateWithLabel(size, 32, kMemProcedural, 0, __FILE__, __LINE__));
    if (copy == nullptr)
    {
        LogWarning("Could not allocate memory for a procedural package linked data", GetInstanceID());
        return false;
    }
    // memcpy must not be given a null pointer even for zero bytes, so an empty binary skips it.
    if (size != 0)
        std::memcpy(copy, binary, size);
    m_LinkedData[prototype] = StoredBinary{copy, size};
    return true;
}
