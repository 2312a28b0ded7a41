// The shared fuzzer start: libFuzzer calls LLVMFuzzerInitialize before the first input, which
// writes the seeds and ends the program when BRAMBLETON_FUZZ_SEEDS asks for them.
#include "Fuzz/Support/FuzzSupport.h"

#include <stdlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/scripting/ScriptClassManager.h"

void FuzzSeeds::Add(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(m_Folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers a bad folder
    // as well as a bad write. A repeated name replaces the earlier file but is counted again.
    if (!out)
        Fail("cannot write seed " + name + " into " + m_Folder);
    else
        ++m_Count;
}

void FuzzSeeds::Add(const std::string& name, const std::string& text)
{
    Add(name, std::vector<uint8_t>(text.begin(), text.end()));
}

void FuzzSeeds::AddSourceFile(const std::string& name, const std::string& path, const std::string& what)
{
    // The two strings are joined as they stand, so the separator has to come from one of them.
    std::ifstream file(std::string(FuzzSourceFolder()) + path);
    std::stringstream text;
    text << file.rdbuf();
    // An unopened file shows in the stream state, an empty one only in the text; both are refused,
    // so no empty seed gets in this way.
    if (!file || text.str().empty())
        Fail(what + " could not be read");
    else
        Add(name, text.str());
}

void FuzzSeeds::Fail(const std::string& message)
{
    std::fprintf(stderr, "seed: %s\n", message.c_str());
    m_Failed = true;
}

namespace
{
std::mutex gFuzzTemporaryFoldersMutex;
std::vector<std::string> gFuzzTemporaryFolders;

// By the standard library alone: the engine's statics may be gone when this runs at exit.
void RemoveFuzzTemporaryFolders()
{
    std::lock_guard<std::mutex> lock(gFuzzTemporaryFoldersMutex);
    for (const std::string& folder : gFuzzTemporaryFolders)
    {
        // With an error code, a folder that cannot be removed does not throw, and the loop goes on
        // to the rest.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    gFuzzTemporaryFolders.clear();
}
}

const char* FuzzSourceFolder()
{
    return BRAMBLETON_SOURCE_DIR;
}

std::string MakeFuzzTemporaryFolder(const std::string& name)
{
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                          "/brambleton-" + name + ".XXXXXX";
    // mkdtemp replaces the six X characters in place, so from here on `pattern` holds the real
    // path.
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::fprintf(stderr, "cannot make a temporary folder %s\n", pattern.c_str());
        std::abort();
    }
    std::lock_guard<std::mutex> lock(gFuzzTemporaryFoldersMutex);
    // Only the first folder registers the exit handler; a second one finds the list filled and is
    // just appended.
    if (gFuzzTemporaryFolders.empty())
        std::atexit(RemoveFuzzTemporaryFolders);
    gFuzzTemporaryFolders.push_back(pattern);
    return pattern;
}

// A strong definition in a fuzzer replaces this one at link time; without it a seed run writes
// nothing and exits with 0.
__attribute__((weak)) void WriteFuzzSeeds(FuzzSeeds&)
{
}

namespace
{
int DiscardFuzzConsole(int, const char*, va_list)
{
    return 0;
}
}

void StartEngineForFuzzing()
{
    EngineStartOptions options;
    options.startScripting = false;
    StartEngineForFuzzing(options);
}

void StartEngineForFuzzing(const EngineStartOptions& options)
{
    // Both overloads end here, so the first call's options hold for the whole process.
    static bool started = false;
    if (started)
        return;
    started = true;
    // Hooked before the engine starts, so that its start-up messages are dropped too.
    if (std::getenv("BRAMBLETON_FUZZ_VERBOSE") == nullptr)
        SetConsolePrinterHook(DiscardFuzzConsole);
    StartEngine(options);
}

void StartGameScriptsForFuzzing()
{
    static const bool started = [] {
        // Has to be the first engine start in the process, or these options are ignored.
        StartEngineForFuzzing(EngineStartOptions());
        ScriptClassManager& scripting = GetScriptClassManager();
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName});
        scripting.AwakeFromLoad(kAwakeDefault);
        return true;
    }();
    (void)started;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("BRAMBLETON_FUZZ_SEEDS");
    if (folder == nullptr || *folder == '\0')
        return 0;
    FuzzSeeds seeds(folder);
    WriteFuzzSeeds(seeds);
    std::printf("%d seed inputs written to %s\n", seeds.GetCount(), folder);
    std::fflush(stdout);
    // Ends without the engine's shut-down, which this process never asked for.
    RemoveFuzzTemporaryFolders();
    // _Exit runs no exit handlers and need not flush stdio, hence the explicit flush and folder
    // removal above.
    std::_Exit(seeds.HasFailed() ? 1 : 0);
}
