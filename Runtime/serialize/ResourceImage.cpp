#include "Runtime/serialize/ResourceImage.h"

#include <cstring>

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"

ResourceImage::ResourceImage(const std::string& path, bool streamed) : m_Path(path), m_Streamed(streamed)
{
    if (streamed)
        return;
    const uint64_t length = GetFileLength(path);
    // The file layer reads at most 2 GiB at once; a larger image cannot be held.
    if (length == 0 || length >= 0x80000000ull)
    {
        if (length != 0)
            LogError("Resource image couldn't be loaded completely");
        return;
    }
    m_Size = static_cast<size_t>(length);
    m_Data = static_cast<uint8_t*>(AllocateWithLabel(m_Size, 16, kMemFile, 0, __FILE__, __LINE__));
    // After a short read the buffer is kept, but never with bytes nobody wrote.
    std::memset(m_Data, 0, m_Size);
    if (!ReadFileIntoBuffer(path, m_Data, static_cast<int>(m_Size)))
        LogError("Resource image couldn't be loaded completely");
}

ResourceImage::~ResourceImage()
{
    FreeWithLabel(m_Data, kMemFile);
}
