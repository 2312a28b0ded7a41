// libFuzzer entry over the program's start: the engine tour's data (build/Demos/EngineTour) with one
// file replaced by the input (its first byte picks mainData, which holds the global managers and the
// start-up scene, the level it opens, or one of the shared assets), started headless for three
// frames and shut down. The engine starts once per process and cannot start again, so each input
// runs the instrumented program in a child process: a crash or sanitizer report there (any status
// but 0 or 1) aborts this one, and a hang holds it until libFuzzer's -timeout. The child dies with
// this process. Seeds: the tour's data.
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"

namespace
{
// The files an input may replace, chosen by its first byte.
const char* const kPlayerStartFuzzFiles[] = {"mainData", "level0", "sharedassets0.assets", "sharedassets1.assets"};
constexpr size_t kPlayerStartFuzzFileCount = sizeof(kPlayerStartFuzzFiles) / sizeof(kPlayerStartFuzzFiles[0]);

// The instrumented build's folder: the program and its demo data sit beside Fuzz/.
std::filesystem::path InstrumentedBuildFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path();
}

std::vector<uint8_t> ReadPlayerStartFuzzFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

bool WritePlayerStartFuzzFile(const std::filesystem::path& path, const uint8_t* data, size_t size)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(stream);
}

// Runs the program on the bundle; the child's exit status, or -signal when a signal ended it.
int RunPlayerOnBundle(const std::string& program, const std::string& bundle)
{
    const pid_t child = fork();
    if (child < 0)
        return 0;
    if (child == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (std::getenv("BRAMBLETON_FUZZ_VERBOSE") == nullptr)
        {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        setenv("EGL_PLATFORM", "surfaceless", 0);
        execl(program.c_str(), program.c_str(), "--headless", "--frames", "3", "--bundle", bundle.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
        ;
    if (WIFSIGNALED(status))
        return -WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
// The engine tour's bundle data: the one whose files the seeds name.
std::filesystem::path TourData(const std::filesystem::path& build)
{
    return build / "Demos" / "EngineTour" / "Data";
}
} // namespace

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const std::filesystem::path data = TourData(InstrumentedBuildFolder());
    for (size_t index = 0; index < kPlayerStartFuzzFileCount; ++index)
    {
        std::vector<uint8_t> bytes = ReadPlayerStartFuzzFile(data / kPlayerStartFuzzFiles[index]);
        if (bytes.empty())
        {
            seeds.Fail(std::string("no demo data at ") + (data / kPlayerStartFuzzFiles[index]).string());
            continue;
        }
        bytes.insert(bytes.begin(), static_cast<uint8_t>(index));
        seeds.Add(kPlayerStartFuzzFiles[index], bytes);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const std::filesystem::path build = InstrumentedBuildFolder();
    static const std::string program = (build / "brambleton").string();
    static const std::string bundle = MakeFuzzTemporaryFolder("player-start");
    const std::filesystem::path bundleData = std::filesystem::path(bundle) / "Data";
    std::filesystem::create_directories(bundleData);
    // Every file of the demo's data, the built-in resources included, so that only the replaced
    // one is damaged.
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(TourData(build)))
        std::filesystem::copy_file(file.path(), bundleData / file.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    const char* replaced = kPlayerStartFuzzFiles[data[0] % kPlayerStartFuzzFileCount];
    if (!WritePlayerStartFuzzFile(bundleData / replaced, data + 1, size - 1))
        return 0;

    const int status = RunPlayerOnBundle(program, bundle);
    // 0: ran its frames; 1: a start refused with its message. Anything else is a crash, a
    // sanitizer report or an unexpected end.
    if (status != 0 && status != 1)
    {
        std::fprintf(stderr, "player start on a damaged %s ended with %s %d\n", replaced,
                     status < 0 ? "signal" : "status", status < 0 ? -status : status);
        std::abort();
    }
    return 0;
}
