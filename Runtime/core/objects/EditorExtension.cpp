/*
 * Registers the class and passes serialization straight to Object, so a transfer here reads or
 * writes no extra fields.
 */
#include "Runtime/core/objects/EditorExtension.h"

#include "Runtime/serialize/TransferFunctions.h"

void EditorExtension::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void EditorExtension::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(EditorExtension)
