// The serialized form of Behaviour: the component's fields, then the enabled flag.
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/serialize/TransferFunctions.h"

// "m_Enabled" is one byte; the stream realigns after it.
template <class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMetaFlag | 0x100);
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(Behaviour)
