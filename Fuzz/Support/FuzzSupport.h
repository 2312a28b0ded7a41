// What every fuzzer shares: the engine started once with its console silenced, and the seed
// inputs a fuzzer makes with the project's own writers when scripts/fuzz asks for them (the
// program is started with BRAMBLETON_FUZZ_SEEDS naming a folder: it writes its seeds there
// and ends before fuzzing).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/player/EngineLifecycle.h"

class FuzzSeeds
{
public:
    explicit FuzzSeeds(std::string folder) : m_Folder(std::move(folder)) {}

    // Writes one seed input under the given file name; a failure is printed and remembered.
    void Add(const std::string& name, const std::vector<uint8_t>& bytes);
    void Add(const std::string& name, const std::string& text);
    // A seed read from the source tree (a path under it, from its top); `what` names it when it cannot be read.
    void AddSourceFile(const std::string& name, const std::string& path, const std::string& what);
    // A seed that could not be made (its writer refused): printed and remembered.
    void Fail(const std::string& message);
    bool HasFailed() const { return m_Failed; }
    int GetCount() const { return m_Count; }

private:
    std::string m_Folder;
    int m_Count = 0;
    bool m_Failed = false;
};

// Defined by each fuzzer that has seeds; without one the fuzzer starts from an empty corpus.
void WriteFuzzSeeds(FuzzSeeds& seeds);

// The source tree the fuzzers were built from (seed descriptions kept as text live there).
const char* FuzzSourceFolder();

// A new folder under $TMPDIR (or /tmp) named after `name`, removed when the process ends.
std::string MakeFuzzTemporaryFolder(const std::string& name);

// Starts the engine once per process (later calls do nothing); the first form without the
// scripting runtime, which no reader needs. Messages about corrupt input come by the thousand,
// so the console prints nothing unless BRAMBLETON_FUZZ_VERBOSE is set.
void StartEngineForFuzzing();
void StartEngineForFuzzing(const EngineStartOptions& options);

// Starts the engine once per process with the scripting runtime over the engine's and the game's
// script modules, as the game's readers run.
void StartGameScriptsForFuzzing();
