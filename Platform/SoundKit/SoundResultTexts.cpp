/*
 * Turns the kit's result codes into English texts, looked up in a table that is built once and
 * kept until the program ends.
 */
#include <array>
#include <string>

#include "Platform/SoundKit/SoundKit.h"

namespace SoundKit
{
namespace
{
// The kit's own texts; codes without a purpose of their own yet share the general wording.
std::array<std::string, 96> BuildResultTexts()
{
    std::array<std::string, 96> texts;
    // The numbered text goes in first and the named codes overwrite theirs below, so no entry
    // stays empty.
    for (size_t code = 0; code < texts.size(); ++code)
        texts[code] = "The sound kit failed with code " + std::to_string(code) + ". ";
    texts[kOk] = "No errors.";
    texts[kErrFileBad] = "Error loading file, or the requested range lies outside it. ";
    texts[kErrFileCouldNotSeek] = "Couldn't perform seek operation. ";
    texts[kErrFileEof] = "End of file unexpectedly reached while trying to read essential data. ";
    texts[kErrFileNotFound] = "File not found. ";
    texts[kErrFormat] = "Unsupported file or audio format. ";
    texts[kErrInitialized] = "Cannot call this command after the system has been initialized. ";
    texts[kErrInvalidHandle] = "An invalid object handle was used. ";
    texts[kErrInvalidParam] = "An invalid parameter was passed to this function. ";
    texts[kErrMemory] = "Not enough memory or resources. ";
    texts[kErrNotReady] = "The requested data is not ready yet. ";
    texts[kErrUninitialized] = "This command failed because the system was not initialized. ";
    texts[kErrUnsupported] = "A command issued was not supported by this object. ";
    return texts;
}
}  // namespace

const char* ResultText(int result)
{
    // Built on the first call; C++ makes other threads that arrive meanwhile wait. The table is
    // const, so the pointers handed out stay valid.
    static const std::array<std::string, 96> texts = BuildResultTexts();
    // Both ends are tested before the cast: -1 would become a huge index, and 96 is one past the
    // last entry.
    if (result < 0 || result >= static_cast<int>(texts.size()))
        return "Unknown error.";
    return texts[static_cast<size_t>(result)].c_str();
}
}  // namespace SoundKit
