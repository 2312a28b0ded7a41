/*
 * Holds an object's name as its own heap string, null while empty; each change, including a name
 * read by Transfer, goes through SetName and ReplaceObjectName under the label the destructor
 * frees with.
 */
#include "Runtime/core/objects/NamedObject.h"

#include <cstring>
#include <string>

#include "Runtime/serialize/TransferFunctions.h"

NamedObject::~NamedObject()
{
    FreeWithLabel(m_Name, GetMemoryLabel());
}

void NamedObject::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void ReplaceObjectName(char*& storage, const char* name, MemLabel label)
{
    if (std::strcmp(storage != nullptr ? storage : "", name) == 0)
        return;
    char* copy = nullptr;
    if (name[0] != '\0')
    {
        const size_t length = std::strlen(name);
        copy = static_cast<char*>(AllocateWithLabel(length + 1, 16, label, 0, __FILE__, __LINE__));
        std::memcpy(copy, name, length + 1);
    }
    // Freed only after the copy is made, so name may point into the old text, for example at its
    // tail.
    FreeWithLabel(storage, label);
    storage = copy;
}

void NamedObject::SetName(const char* name)
{
    ReplaceObjectName(m_Name, name, GetMemoryLabel());
}

// The name is a "string" with meta flag 1; its text lives in the object's own allocation,
// so it travels through a temporary string.
template <class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The reference-remapping pass stops here, since a name holds no object reference.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    std::string name = GetName();
    transfer.Transfer(name, "m_Name", kHideInEditorMetaFlag);
    if constexpr (TransferFunction::IsReading())
        SetName(name.c_str());
}

IMPLEMENT_OBJECT_SERIALIZE(NamedObject)
