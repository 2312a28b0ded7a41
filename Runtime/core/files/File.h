// File: one open file over a buffered standard stream, with positioned reads and
// writes that skip the seek when the position is already where the last call left it.
// A regular file opened for reading reads through its own window of the file instead of
// the stream's buffer: a read that falls inside the window, before or after the last one,
// costs no read from the device.
// Paths resolve against the current directory; failures log through LogMessage.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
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
    // The open file's length in bytes now; 0 when no file is open or its length is unknown.
    uint64_t GetLength() const;
    // -1 after a failed seek, read or write: the next positioned call seeks.
    int GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }
    FILE* GetHandle() const { return m_Handle; }

    // Bytes the window of a regular file opened for reading holds at most.
    static constexpr int kReadWindowSize = 64 * 1024;

private:
    bool SeekTo(int position);
    int ReadThroughWindow(int position, void* buffer, int length);
    int ReadFromDevice(int position, void* buffer, int length);

    int32_t m_Position = 0;
    // Set for a regular file opened for reading: the window [start, start + length) of the
    // file as it was last read from the device.
    bool m_ReadsThroughWindow = false;
    std::unique_ptr<uint8_t[]> m_Window;
    int32_t m_WindowStart = 0;
    int32_t m_WindowLength = 0;
    int64_t m_OpenedLength = 0;  // the regular file's length when it was opened
    std::string m_Path;
    FILE* m_Handle = nullptr;
};
