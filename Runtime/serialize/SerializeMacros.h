// The declaration half of an engine class's serialization: placed in the class body, it
// declares the class's transfer body and the four virtual transfer entries that
// IMPLEMENT_OBJECT_SERIALIZE (TransferFunctions.h) defines in the class's source file.
#pragma once

class BinaryWriteTransfer;
class BinaryReadTransfer;
class RemapPPtrTransfer;
class TypeTreeTransfer;

// The body calls Super::Transfer(transfer) first, then visits the class's own fields.
#define DECLARE_OBJECT_SERIALIZE()                                                                              \
public:                                                                                                        \
    template <class TransferFunction>                                                                          \
    void Transfer(TransferFunction& transfer);                                                                 \
    void VirtualTransferWrite(BinaryWriteTransfer& transfer) override;                                         \
    void VirtualTransferRead(BinaryReadTransfer& transfer) override;                                           \
    void VirtualTransferRemapPPtrs(RemapPPtrTransfer& transfer) override;                                      \
    void VirtualTransferTypeTree(TypeTreeTransfer& transfer) override;
