// Everything a class's transfer body needs: the four visitors, the traits of the basic,
// container, reference and math types, and IMPLEMENT_OBJECT_SERIALIZE, which defines a
// class's virtual transfer entries from its one Transfer template.
#pragma once

#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/RemapPPtrTransfer.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

// The type-tree entry opens the root "Base" node, typed with the object's class name.
#define IMPLEMENT_OBJECT_SERIALIZE(ClassName)                                                                   \
    void ClassName::VirtualTransferWrite(BinaryWriteTransfer& transfer) { Transfer(transfer); }                \
    void ClassName::VirtualTransferRead(BinaryReadTransfer& transfer) { Transfer(transfer); }                  \
    void ClassName::VirtualTransferRemapPPtrs(RemapPPtrTransfer& transfer) { Transfer(transfer); }             \
    void ClassName::VirtualTransferTypeTree(TypeTreeTransfer& transfer)                                        \
    {                                                                                                          \
        transfer.BeginTransfer("Base", ClassIDToName(GetClassIDVirtual()), this, 0);                           \
        Transfer(transfer);                                                                                    \
        transfer.EndTransfer();                                                                                \
    }                                                                                                          \
    template void ClassName::Transfer(BinaryWriteTransfer&);                                                   \
    template void ClassName::Transfer(BinaryReadTransfer&);                                                    \
    template void ClassName::Transfer(RemapPPtrTransfer&);                                                     \
    template void ClassName::Transfer(TypeTreeTransfer&);
