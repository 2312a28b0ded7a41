// File: one open file over a buffered standard stream, with positioned reads and
// writes that skip the seek when the position is already where the last call left it.
// Paths resolve against the current directory; failures log through LogMessage.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

enum FileOpenMode : int
{
    kFileRead = 0,       // "rb"
    kFileWrite = 1,      // "wb": creates or truncates
    kFileReadWrite = 2,  // "r+b": the file must exist
    kFileAppend = 3,     // "ab"
};

enum FileOpenFlags : int
{
    kFileFlagSilent = 0x1,  // no message when the file cannot be opened
    kFileFlagRetry = 0x2,   // try 4 more times, 0.2 s apart: another thread may hold the file
};

// The C library mode text of an open mode; null for an unknown mode.
const char* GetFileOpenModeText(int mode);

class File
{
public:
    File() = default;
    // Closes a stream its owner forgot to close, so buffered data still reaches the disk.
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const std::string& path, int mode, int flags);
    // False (after logging) when closing failed, as then buffered data may be lost.
    bool Close();

    bool Write(const void* data, int length);
    int ReadAt(int position, void* buffer, int length);
    bool WriteAt(int position, const void* data, int length);

    bool IsOpen() const { return m_Handle != nullptr; }
    // -1 after a failed seek, read or write: the next positioned call seeks.
    int GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }
    FILE* GetHandle() const { return m_Handle; }

private:
    bool SeekTo(int position);

    int32_t m_Position = 0;
    std::string m_Path;
    FILE* m_Handle = nullptr;
};
