#include "Runtime/gfxdevice/opengles/ProgramBinaryCacheGLES.h"

#include <GLES2/gl2ext.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Runtime/core/files/SpecialFolders.h"
#include "Runtime/core/strings/Digests.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"

namespace program_binary_cache_gles
{
constexpr size_t kFormatBytes = sizeof(uint32_t);

std::string& CacheFolder()
{
    static std::string folder;
    return folder;
}

// The folder exists afterwards as a directory of this user's that no one else can enter.
bool PreparePrivateFolder(std::string path)
{
    // Without the trailing separator, so that lstat sees a link itself and not its target.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (mkdir(path.c_str(), 0700) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    return (info.st_mode & 0777) == 0700 || chmod(path.c_str(), 0700) == 0;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info;
    bool complete = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    if (complete)
    {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (done < bytes.size())
        {
            const ssize_t got = read(descriptor, bytes.data() + done, bytes.size() - done);
            if (got <= 0)
                break;
            done += static_cast<size_t>(got);
        }
        complete = done == bytes.size();
    }
    close(descriptor);
    return complete;
}

bool WriteAll(int descriptor, const uint8_t* data, size_t length)
{
    while (length > 0)
    {
        const ssize_t written = write(descriptor, data, length);
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}
} // namespace program_binary_cache_gles

bool DecideProgramBinaryCache(const std::string& renderer, bool hasBinaryEntryPoints, int binaryFormatCount)
{
    if (renderer.find("Immersion") != std::string::npos || renderer.find("GC1000") != std::string::npos)
        return false;
    return hasBinaryEntryPoints && binaryFormatCount > 0;
}

bool InitProgramBinaryCache()
{
    program_binary_cache_gles::CacheFolder().clear();
    const GLESExtensionTable& table = GetActiveGLESExtensionTable();
    const bool entryPoints = table.getProgramBinary != nullptr && table.programBinary != nullptr;
    GLint formatCount = 0;
    if (entryPoints)
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formatCount);
    if (!DecideProgramBinaryCache(GetDeviceCapabilities().rendererString, entryPoints, formatCount))
        return false;
    // Without a caches folder there is nowhere private to keep binaries.
    const std::string caches = GetCachesFolderPath();
    if (caches.empty())
        return false;
    const std::string folder = caches + "/DarevShaderCache/";
    if (program_binary_cache_gles::PreparePrivateFolder(folder))
        program_binary_cache_gles::CacheFolder() = folder;
    return true;
}

const std::string& GetProgramBinaryCacheFolder()
{
    return program_binary_cache_gles::CacheFolder();
}

std::string ProgramBinaryCacheFileName(const std::string& vertexText, const std::string& fragmentText)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    MD5Digest digest;
    // Each part with its length, so no two different sets of parts read the same.
    for (const std::string* part : {&caps.rendererString, &caps.driverVersionString, &vertexText, &fragmentText})
    {
        const uint64_t length = part->size();
        digest.Update(&length, sizeof(length));
        digest.Update(part->data(), part->size());
    }
    return digest.FinishHex();
}

bool ReadProgramBinaryFile(const std::string& path, uint32_t& format, std::vector<uint8_t>& binary)
{
    std::vector<uint8_t> bytes;
    if (!program_binary_cache_gles::ReadWholeFile(path, bytes) || bytes.size() < program_binary_cache_gles::kFormatBytes)
        return false;
    std::memcpy(&format, bytes.data(), program_binary_cache_gles::kFormatBytes);
    binary.assign(bytes.begin() + program_binary_cache_gles::kFormatBytes, bytes.end());
    return true;
}

bool LoadProgramBinaryGLES(GLuint program, const std::string& fileName)
{
    const std::string& folder = program_binary_cache_gles::CacheFolder();
    const GLESExtensionTable& table = GetActiveGLESExtensionTable();
    if (folder.empty() || table.programBinary == nullptr)
        return false;
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    if (!ReadProgramBinaryFile(folder + fileName, format, binary))
        return false;
    table.programBinary(program, format, binary.data(), static_cast<GLint>(binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

void StoreProgramBinaryGLES(GLuint program, const std::string& fileName)
{
    const std::string& folder = program_binary_cache_gles::CacheFolder();
    const GLESExtensionTable& table = GetActiveGLESExtensionTable();
    if (folder.empty() || table.getProgramBinary == nullptr)
        return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    if (length <= 0)
        return;
    std::vector<uint8_t> bytes(program_binary_cache_gles::kFormatBytes + static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    table.getProgramBinary(program, length, &written, &format, bytes.data() + program_binary_cache_gles::kFormatBytes);
    const uint32_t format32 = format;
    std::memcpy(bytes.data(), &format32, program_binary_cache_gles::kFormatBytes);

    // A reader never sees a partly written file: write aside, then rename into place.
    std::string temporary = folder + "." + fileName + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return;
    const bool complete = program_binary_cache_gles::WriteAll(descriptor, bytes.data(), bytes.size());
    const bool closed = close(descriptor) == 0;
    if (!complete || !closed || rename(temporary.c_str(), (folder + fileName).c_str()) != 0)
        unlink(temporary.c_str());
}
