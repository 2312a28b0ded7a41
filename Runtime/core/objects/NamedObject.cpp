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

void NamedObject::SetName(const char* name)
{
    if (std::strcmp(GetName(), name) == 0)
        return;
    char* copy = nullptr;
    if (name[0] != '\0')
    {
        const size_t length = std::strlen(name);
        copy = static_cast<char*>(AllocateWithLabel(length + 1, 16, GetMemoryLabel(), 0, __FILE__, __LINE__));
        std::memcpy(copy, name, length + 1);
    }
    FreeWithLabel(m_Name, GetMemoryLabel());
    m_Name = copy;
}

// The name is a "string" with meta flag 1; its text lives in the object's own allocation,
// so it travels through a temporary string.
template <class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    std::string name = GetName();
    transfer.Transfer(name, "m_Name", kHideInEditorMetaFlag);
    if constexpr (TransferFunction::IsReading())
        SetName(name.c_str());
}

IMPLEMENT_OBJECT_SERIALIZE(NamedObject)
