// ResourceImage: a side file of a serialized file ("resG", "res", "resS") that carries the
// data of large arrays. Loaded whole into memory, or kept as a path when streamed (the
// data is then read from the file later). Uses core/files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum ResourceImageIndex : int
{
    kResourceImageGPU = 0,      // "resG"
    kResourceImageDefault = 1,  // "res"
    kResourceImageStreamed = 2, // "resS"
    kResourceImageCount = 3,
};

class ResourceImage
{
public:
    ResourceImage(const std::string& path, bool streamed);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    // Null for a streamed image.
    const uint8_t* GetData() const { return m_Data; }
    size_t GetSize() const { return m_Size; }
    const std::string& GetPath() const { return m_Path; }
    bool IsStreamed() const { return m_Streamed; }

    // Whether [offset, offset + size) lies inside the loaded data, without overflow.
    bool ContainsRange(uint64_t offset, uint64_t size) const
    {
        return m_Data != nullptr && offset <= m_Size && size <= m_Size - offset;
    }

private:
    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    std::string m_Path;
    bool m_Streamed;
};

// Where array data left in the streamed image lies, for reading it from the file later.
struct ResourceImageStreamInfo
{
    uint64_t offset = 0;
    uint64_t size = 0;
    std::string path;
};
