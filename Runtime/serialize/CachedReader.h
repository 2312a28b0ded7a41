// CachedReader: the reading window over a cacher. Fixed-size values are copied inline
// while they fit the current block; values that cross a block and long runs take the
// out-of-line paths. Carries the readable range, the failure flag and the serialized
// file's resource images. Uses CacheReaderBase and ResourceImage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/serialize/CacheReaderBase.h"
#include "Runtime/serialize/ResourceImage.h"

class CachedReader
{
public:
    CachedReader() = default;
    CachedReader(const CachedReader&) = delete;
    CachedReader& operator=(const CachedReader&) = delete;

    // Readable range [position, position + size); locks the block holding position.
    void InitRead(CacheReaderBase& cacher, size_t position, size_t size);
    // The file's three images in the order "resG", "res", "resS"; each may be null.
    void SetResourceImages(ResourceImage* const images[kResourceImageCount]);

    template <class T>
    void Read(T& data)
    {
        if (m_BlockEnd - m_ReadPointer >= static_cast<ptrdiff_t>(sizeof(T)))
        {
            std::memcpy(&data, m_ReadPointer, sizeof(T));
            m_ReadPointer += sizeof(T);
        }
        else
        {
            ReadAcrossBlocks(&data, sizeof(T));
        }
    }

    uint8_t ReadByte()
    {
        uint8_t value = 0;
        Read(value);
        return value;
    }
    void Read(void* buffer, size_t size);
    // A value of at most one block that may cross a block boundary.
    void ReadAcrossBlocks(void* buffer, size_t size);
    void Skip(size_t size);
    // Aligns the absolute stream position to 4: a file inside an archive body is aligned
    // against the body, the one stream its blocks form. Block sizes are multiples of 4, so the
    // offset in the block has the stream position's remainder.
    void Align4() { m_ReadPointer = m_BlockStart + ((m_ReadPointer - m_BlockStart + 3) & ~ptrdiff_t(3)); }
    void MoveToBlock(size_t position);
    // Logs each of the three range tests that fails and sets the failure flag; does
    // nothing once the flag is set. True while the reader has not failed.
    bool CheckOutOfBounds(size_t position, size_t size);
    // Unlocks the window; the absolute position reached.
    size_t End();
    // The furthest absolute position a read, skip or element count asked to reach, refused ones
    // included: a read past the range stops the position where it was, but it asked for more.
    size_t GetRequestedEnd() const { return m_RequestedEnd; }

    size_t GetPosition() const
    {
        return static_cast<size_t>(m_ReadPointer - m_BlockStart) + m_BlockIndex * m_BlockSize;
    }
    // Bytes left before the end of the readable range.
    size_t GetRemainingBytes() const
    {
        const size_t position = GetPosition();
        return position < m_RangeEnd ? m_RangeEnd - position : 0;
    }
    // Whether count elements of at least elementSize bytes each can still be read; a count
    // that cannot is reported like an out-of-range read and sets the failure flag.
    bool CanReadElements(int64_t count, size_t elementSize);
    bool HasFailed() const { return m_Failed; }
    void MarkFailed() { m_Failed = true; }
    std::string GetName() const { return m_Cacher != nullptr ? m_Cacher->GetName() : std::string(); }
    CacheReaderBase* GetCacher() const { return m_Cacher; }

    // A class selects one of the file's images before an array field; the next array
    // transfer reads (count, offset) and resolves them here, then clears the selection.
    void SelectResourceImage(int index) { m_SelectedImage = index; }
    void ClearResourceImageSelection() { m_SelectedImage = -1; }
    bool HasSelectedResourceImage() const { return m_SelectedImage >= 0; }
    ResourceImage* GetSelectedResourceImage() const
    {
        return m_SelectedImage >= 0 ? m_ResourceImages[m_SelectedImage] : nullptr;
    }
    // A pointer into the selected image, or null (logged, and the reader fails) when there is
    // no image or the range lies outside it.
    const uint8_t* GetResourceImageData(uint64_t offset, uint64_t size);
    void GetResourceImageStreamInfo(uint64_t offset, uint64_t size, ResourceImageStreamInfo& info) const;

private:
    void LogResourceImageMissing();

    uint8_t* m_ReadPointer = nullptr;
    uint8_t* m_BlockStart = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    CacheReaderBase* m_Cacher = nullptr;
    size_t m_BlockIndex = kNoBlock;
    size_t m_BlockSize = 0;
    size_t m_RangeStart = 0;
    size_t m_RangeEnd = 0;
    size_t m_RequestedEnd = 0;
    bool m_Failed = false;
    int m_SelectedImage = -1;
    ResourceImage* m_ResourceImages[kResourceImageCount] = {nullptr, nullptr, nullptr};

    static constexpr size_t kNoBlock = ~size_t(0);
};
