#include "Runtime/serialize/BinaryReadTransfer.h"

void BinaryReadTransfer::TransferTypelessSize(uint32_t& byteCount, const char*, uint32_t)
{
    m_Cache.Read(byteCount);
    if (!m_Cache.CanReadElements(byteCount, 1))
        byteCount = 0;
}

// The writer aligns after every run, an empty one included, so the reader does too: a
// run of 0 bytes that starts unaligned is followed by padding.
void BinaryReadTransfer::TransferTypelessBytes(uint32_t byteCount, void* data)
{
    if (byteCount != 0)
    {
        if (data != nullptr)
            m_Cache.Read(data, byteCount);
        else
            m_Cache.Skip(byteCount);
    }
    m_Cache.Align4();
}
