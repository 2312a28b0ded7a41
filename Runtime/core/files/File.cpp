#include "Runtime/core/files/File.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/threads/Thread.h"

namespace
{
constexpr int kOpenAttempts = 5;
constexpr double kRetryDelaySeconds = 0.2;
}

const char* GetFileOpenModeText(int mode)
{
    switch (mode)
    {
    case kFileRead:
        return "rb";
    case kFileWrite:
        return "wb";
    case kFileReadWrite:
        return "r+b";
    case kFileAppend:
        return "ab";
    default:
        return nullptr;
    }
}

File::~File()
{
    if (m_Handle != nullptr)
        Close();
}

bool File::Open(const std::string& path, int mode, int flags)
{
    Close();
    m_Path = path;

    const char* modeText = GetFileOpenModeText(mode);
    const std::string resolved = ResolvePath(path);
    for (int attempt = 1; modeText != nullptr; ++attempt)
    {
        m_Handle = fopen(resolved.c_str(), modeText);
        m_Position = 0;
        if (m_Handle != nullptr)
        {
            if (mode == kFileAppend && fseeko(m_Handle, 0, SEEK_END) == 0)
                m_Position = static_cast<int32_t>(ftello(m_Handle));
            // Pipes and devices keep the stream's own reading: they cannot be read twice.
            struct stat status;
            m_ReadsThroughWindow = mode == kFileRead && fstat(fileno(m_Handle), &status) == 0 &&
                                   S_ISREG(status.st_mode);
            m_OpenedLength = m_ReadsThroughWindow ? status.st_size : 0;
            return true;
        }
        if ((flags & kFileFlagRetry) == 0 || attempt >= kOpenAttempts)
            break;
        Thread::Sleep(kRetryDelaySeconds);
    }

    if ((flags & kFileFlagSilent) == 0)
        LogError("Failed to open file at path: " + path, 0, 294);
    m_Path.clear();
    return false;
}

bool File::Close()
{
    bool closed = true;
    if (m_Handle != nullptr)
    {
        if (fclose(m_Handle) != 0)
        {
            LogError("Closing file " + m_Path, 0, 313);
            closed = false;
        }
        m_Handle = nullptr;
    }
    m_ReadsThroughWindow = false;
    m_Window.reset();
    m_WindowStart = 0;
    m_WindowLength = 0;
    m_Path.clear();
    return closed;
}

uint64_t File::GetLength() const
{
    struct stat status;
    if (m_Handle == nullptr || fstat(fileno(m_Handle), &status) != 0 || status.st_size < 0)
        return 0;
    return static_cast<uint64_t>(status.st_size);
}

bool File::SeekTo(int position)
{
    if (position == m_Position)
        return true;
    if (fseeko(m_Handle, position, SEEK_SET) != 0)
    {
        m_Position = -1;
        return false;
    }
    m_Position = position;
    return true;
}

bool File::Write(const void* data, int length)
{
    if (m_Handle == nullptr)
    {
        LogError("Writing failed because the file was not opened", 0, 423);
        return false;
    }
    if (fwrite(data, 1, length, m_Handle) != static_cast<size_t>(length))
        return false;
    m_Position += length;
    return true;
}

int File::ReadAt(int position, void* buffer, int length)
{
    if (m_Handle == nullptr)
    {
        LogError("Reading failed because the file was not opened", 0, 391);
        return 0;
    }
    if (m_ReadsThroughWindow)
        return ReadThroughWindow(position, buffer, length);
    if (!SeekTo(position))
        return 0;

    // A previous read may have stopped at the end of the file; the file may have grown since.
    clearerr(m_Handle);
    const size_t read = fread(buffer, 1, length, m_Handle);
    if (read != static_cast<size_t>(length) && ferror(m_Handle))
    {
        m_Position = -1;
        return 0;
    }
    m_Position += static_cast<int32_t>(read);
    return static_cast<int>(read);
}

// The window keeps what was read from the device, so a block read again soon after costs
// nothing. A file the window holds whole is read whole at its first read; in a larger one a
// read that goes on from the window's end joins it while it has room, and any other read
// starts it afresh with just what was asked. A read past the window's end always goes to the
// device, so data appended since is seen.
int File::ReadThroughWindow(int position, void* buffer, int length)
{
    if (position < 0 || length < 0)
    {
        m_Position = -1;
        return 0;
    }
    const int64_t end = static_cast<int64_t>(position) + length;
    if (m_Window == nullptr)
    {
        m_Window = std::make_unique<uint8_t[]>(kReadWindowSize);
        if (m_OpenedLength <= kReadWindowSize)
        {
            m_WindowStart = 0;
            m_WindowLength = ReadFromDevice(0, m_Window.get(), static_cast<int>(m_OpenedLength));
            if (m_Position < 0)
                m_WindowLength = 0;
        }
    }
    if (position >= m_WindowStart && end <= m_WindowStart + m_WindowLength)
    {
        std::memcpy(buffer, m_Window.get() + (position - m_WindowStart), static_cast<size_t>(length));
        m_Position = static_cast<int32_t>(end);
        return length;
    }
    if (length > kReadWindowSize)
        return ReadFromDevice(position, buffer, length);

    const bool joins = position == m_WindowStart + m_WindowLength && m_WindowLength + length <= kReadWindowSize;
    if (!joins)
    {
        m_WindowStart = position;
        m_WindowLength = 0;
    }
    uint8_t* target = m_Window.get() + m_WindowLength;
    const int read = ReadFromDevice(position, target, length);
    if (m_Position < 0)
    {
        m_WindowLength = 0;
        return 0;
    }
    std::memcpy(buffer, target, static_cast<size_t>(read));
    m_WindowLength += read;
    return read;
}

// Reads up to length bytes at the position, fewer only at the end of the file; the position
// becomes -1 on an error.
int File::ReadFromDevice(int position, void* buffer, int length)
{
    const int descriptor = fileno(m_Handle);
    int read = 0;
    while (read < length)
    {
        const ssize_t got = pread(descriptor, static_cast<uint8_t*>(buffer) + read,
                                  static_cast<size_t>(length - read), static_cast<off_t>(position) + read);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            m_Position = -1;
            return 0;
        }
        if (got == 0)
            break;
        read += static_cast<int>(got);
    }
    m_Position = position + read;
    return read;
}

bool File::WriteAt(int position, const void* data, int length)
{
    if (m_Handle == nullptr)
    {
        LogError("Writing failed because the file was not opened", 0, 465);
        return false;
    }
    if (!SeekTo(position))
        return false;
    if (fwrite(data, 1, length, m_Handle) != static_cast<size_t>(length))
    {
        m_Position = -1;
        return false;
    }
    m_Position += length;
    return true;
}
