/*
 * Registers the class with the object system and transfers the base class's data first, then the
 * list of assets.
 */
#include "Runtime/player/PreloadData.h"

#include "Runtime/serialize/TransferFunctions.h"

void PreloadData::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
}

IMPLEMENT_OBJECT_SERIALIZE(PreloadData)
