#include "Runtime/core/files/File.h"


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
    m_Path.clear();
    return closed;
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
