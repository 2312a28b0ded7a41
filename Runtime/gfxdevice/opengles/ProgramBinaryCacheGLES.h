// The on-disk cache of linked program binaries of the OpenGL ES devices: one file per
// program variant in a private folder under the application's caches folder, holding the
// driver's 32-bit binary format and the binary. A file is named by a digest of the driver
// (renderer and version) and of both shader texts, so a binary only ever reaches the driver
// that produced it, for the exact program it was made from; files are written under a
// temporary name and renamed into place. Every failure falls back to compiling, silently.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

// The decision over its inputs: no cache on renderers known to mishandle binaries
// ("Immersion", "GC1000"), without both entry points, or without a binary format.
bool DecideProgramBinaryCache(const std::string& renderer, bool hasBinaryEntryPoints, int binaryFormatCount);

// Decides for the current context (capabilities and the active extension table filled) and
// prepares the folder; answers whether programs use the cache. Replaces the folder path.
bool InitProgramBinaryCache();

// The folder in use ("<caches>/DarevShaderCache/"), empty when files cannot be kept.
const std::string& GetProgramBinaryCacheFolder();

// The file name (32 hexadecimal characters) of the variant compiled from these texts on
// the current driver.
std::string ProgramBinaryCacheFileName(const std::string& vertexText, const std::string& fragmentText);

// Reads a cache file: the driver's 32-bit binary format, then the binary (the rest of the
// file). False when the file is missing, not a regular file (links are not followed), cannot
// be read whole, or is shorter than the format.
bool ReadProgramBinaryFile(const std::string& path, uint32_t& format, std::vector<uint8_t>& binary);

// Feeds the cached binary to program (attribute locations already bound); true when the
// program linked from it.
bool LoadProgramBinaryGLES(GLuint program, const std::string& fileName);

// Writes program's binary (program linked) to its file.
void StoreProgramBinaryGLES(GLuint program, const std::string& fileName);
