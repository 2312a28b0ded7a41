/*
 * Pushes bytes through a run of equal-sized blocks with just one locked at a time. InitWrite must
 * come first, since the other methods rely on the block size and pointers it sets; Finish unlocks
 * the last block and hands the cacher the final length.
 */
#include "Runtime/serialize/CachedWriter.h"

#include <algorithm>

void CachedWriter::InitWrite(CacheWriterBase& cacher)
{
    m_Cacher = &cacher;
    m_BlockSize = cacher.GetBlockSize();
    m_BlockIndex = 0;
    cacher.LockBlock(0, &m_BlockStart, &m_BlockEnd);
    m_WritePointer = m_BlockStart;
}

void CachedWriter::Write(const void* data, size_t size)
{
    const uint8_t* input = static_cast<const uint8_t*>(data);
    // The strict test sends an exact fit down the slow path: with 16 bytes left, a 16-byte write
    // fills the block, locks the next one and copies 0 bytes there, so the pointer moves on
    // instead of resting on the block's end.
    if (m_BlockEnd - m_WritePointer > static_cast<ptrdiff_t>(size))
    {
        std::memcpy(m_WritePointer, input, size);
        m_WritePointer += size;
        return;
    }
    while (size != 0)
    {
        const size_t piece = std::min(size, m_BlockSize);
        WriteAcrossBlocks(input, piece);
        input += piece;
        size -= piece;
    }
}

void CachedWriter::WriteAcrossBlocks(const void* data, size_t size)
{
    const uint8_t* input = static_cast<const uint8_t*>(data);
    // Taken before the move, which replaces the pointers it is computed from.
    const size_t position = GetPosition();
    const size_t inBlock = std::min(size, static_cast<size_t>(m_BlockEnd - m_WritePointer));
    std::memcpy(m_WritePointer, input, inBlock);
    MoveToPosition(position + size);
    std::memcpy(m_BlockStart, input + inBlock, size - inBlock);
}

void CachedWriter::MoveToPosition(size_t position)
{
    const size_t block = position / m_BlockSize;
    if (block != m_BlockIndex)
    {
        m_Cacher->UnlockBlock(m_BlockIndex);
        m_BlockIndex = block;
        m_Cacher->LockBlock(block, &m_BlockStart, &m_BlockEnd);
    }
    m_WritePointer = m_BlockStart + (position - block * m_BlockSize);
}

void CachedWriter::Align4()
{
    while (((m_WritePointer - m_BlockStart) & 3) != 0)
        WriteByte(0);
}

bool CachedWriter::Finish()
{
    const size_t position = GetPosition();
    m_Cacher->UnlockBlock(m_BlockIndex);
    return m_Cacher->Finish(position);
}
