// The program on damaged copies of the demo data and with bad switches: every run ends within
// its time limit, with the documented status and a line naming the file (or switch) and the
// cause; none crashes or hangs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tests/Support/TestPaths.h"
#include "Tests/Tools/ToolPrograms.h"

namespace damaged_demo_data_runs
{
// A run that outlives this is a hang: timeout's KILL gives status 137.
constexpr int kRunSeconds = 60;

// The stream is not checked, so a file that cannot be opened reads as an empty string. Binary mode
// keeps the bytes as they are on disk, which the offsets used on mainData depend on.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Replaces the whole file, so content that an edit made shorter leaves no old bytes behind it.
void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The demo's description with one edit of its text, built into bundle/Data by the builder.
void BuildDemoBundle(const std::string& bundle, const std::function<void(std::string&)>& editMainData)
{
    // The copied sources go in a sibling folder, so the edit never touches the source tree and the
    // bundle folder holds only what the builder writes.
    const std::string assets = bundle + "-assets";
    std::filesystem::create_directories(assets);
    // Every source of the demo (the golden image is no source).
    for (const auto& entry : std::filesystem::directory_iterator(ProjectSourceDirectory() / "Assets" / "Demos" / "EngineTour"))
        if (entry.is_regular_file() && entry.path().filename() != "golden-screenshot.png")
            std::filesystem::copy_file(entry.path(), assets + "/" + entry.path().filename().string());
    // The edit has to come before the builder runs: it changes the text the data is made from,
    // where a case's damage step changes the built files. An empty function leaves the description
    // as it was.
    std::string description = ReadWholeFile(assets + "/mainData.json");
    if (editMainData)
        editMainData(description);
    WriteWholeFile(assets + "/mainData.json", description);
    const CommandResult built =
        RunCommand(DemoDataBuilderTool() + " '" + assets + "' '" + bundle + "/Data' 2>&1");
    // The builder's error stream is merged into its output, so a failed build shows its message
    // here. A fatal assertion needs a function returning void and leaves only that function.
    ASSERT_EQ(built.status, 0) << built.output;
}

// Changes the first occurrence only. Text that is not found fails the test, so a reworded
// description cannot quietly turn a case into a run on undamaged data.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The object table entry of local id 23 (the demo's first game object, class 1), by its fields:
// local id, start, size, type id, class id (16 bits), destroyed (16 bits), little-endian.
size_t FindGameObjectEntry(const std::string& bytes)
{
    // The scan moves one byte at a time because it does not know where the table starts. The bound
    // keeps a full 20-byte entry inside the buffer; with fewer than 40 bytes the loop never runs
    // and the result is npos.
    for (size_t at = 20; at + 20 <= bytes.size(); ++at)
    {
        int32_t localID = 0;
        int32_t typeID = 0;
        int16_t classID = 0;
        // memcpy reads at offsets that may be unaligned. The fields lie at +0 (local id), +12
        // (type id) and +16 (class id), and are taken in the host's byte order, so a match needs a
        // little-endian host.
        std::memcpy(&localID, bytes.data() + at, 4);
        std::memcpy(&typeID, bytes.data() + at + 12, 4);
        std::memcpy(&classID, bytes.data() + at + 16, 2);
        // One value alone could turn up anywhere in the file; the three together, at their fixed
        // distances, pick out the entry. The first match wins.
        if (localID == 23 && typeID == 1 && classID == 1)
            return at;
    }
    return std::string::npos;
}

// The status is the program's own when it ends in time. Both streams are merged, so a caller finds
// its line on either one. The switches are not quoted, so one string can carry a switch and its
// value.
CommandResult RunProgram(const std::string& bundle, const std::string& switches = "")
{
    return RunCommand("EGL_PLATFORM=surfaceless timeout -s KILL " + std::to_string(kRunSeconds) + " '" +
                      BrambletonProgram() + "' --headless --frames 3 --bundle '" + bundle + "' " +
                      switches + " 2>&1");
}

// Either function may be empty, and with both empty the case is the undamaged control run.
struct DamageCase
{
    // Also the bundle's folder name in the temporary folder, so it must be unique among the cases.
    const char* name;
    std::function<void(std::string&)> editDescription;  // before building
    std::function<void(const std::string& data)> damage;  // after building
    int status;
    // Looked for as a substring of the output. The pointer does not own its text.
    const char* line;
};

void EditMainDataFile(const std::string& data, const std::function<void(std::string&)>& edit)
{
    std::string bytes = ReadWholeFile(data + "/mainData");
    edit(bytes);
    WriteWholeFile(data + "/mainData", bytes);
}
} // namespace damaged_demo_data_runs

TEST(DamagedDemoDataRun, EachDamageEndsWithItsStatusAndALineNamingTheFileAndCause)
{
    using damaged_demo_data_runs::DamageCase;
    using damaged_demo_data_runs::EditMainDataFile;
    using damaged_demo_data_runs::FindGameObjectEntry;
    using damaged_demo_data_runs::ReplaceOnce;
    // The length comes from the demo bundle already in the build folder, while the cut is made on
    // a freshly built one, so both must have a mainData of the same size. Both halves round down:
    // 1001 bytes would give 500.
    const std::string halfLength = std::to_string(
        std::filesystem::file_size(BuildDirectory().string() + "/Demos/EngineTour/Data/mainData") / 2);
    // A named string, because the case table keeps its c_str() pointer until the loop ends.
    const std::string halfLine = "Data/mainData: truncated at byte " + halfLength;
    // Status 1 goes with a start that is refused, status 0 with a run that reports the bad value
    // and carries on.
    const DamageCase cases[] = {
        {"sound", nullptr, nullptr, 0, "Update 2"},
        {"half", nullptr,
         [](const std::string& data) { EditMainDataFile(data, [](std::string& b) { b.resize(b.size() / 2); }); }, 1,
         halfLine.c_str()},
        {"twenty", nullptr,
         [](const std::string& data) { EditMainDataFile(data, [](std::string& b) { b.resize(20); }); }, 1,
         "Data/mainData: truncated at byte 20"},
        {"version", nullptr,
         [](const std::string& data) { EditMainDataFile(data, [](std::string& b) { b[11] = 42; }); }, 1,
         "Data/mainData: wrong format version 42"},
        {"class", nullptr,
         [](const std::string& data)
         {
             EditMainDataFile(data,
                              [](std::string& b)
                              {
                                  const size_t entry = FindGameObjectEntry(b);
                                  // Returns from the lambda before npos could be used as an
                                  // offset.
                                  ASSERT_NE(entry, std::string::npos);
                                  const int16_t outside = 30000;
                                  // Overwrites just the two bytes of the class id at +16; the type
                                  // id at +12 stays 1 and the file keeps its length. 30000 still
                                  // fits in 16 signed bits.
                                  std::memcpy(b.data() + entry + 16, &outside, 2);
                              });
         },
         0, "mainData: the object with path id 23 has class id 30000, outside the class registry"},
        {"step0",
         [](std::string& d) { ReplaceOnce(d, "\"managerFields\": {", "\"managerFields\": {\"TimeManager\": {\"Fixed Timestep\": 0},"); },
         nullptr, 0, "TimeManager in mainData: \"Fixed Timestep\" is 0; clamped to 0.0001"},
        {"stepMinus1",
         [](std::string& d) { ReplaceOnce(d, "\"managerFields\": {", "\"managerFields\": {\"TimeManager\": {\"Fixed Timestep\": -1},"); },
         nullptr, 0, "TimeManager in mainData: \"Fixed Timestep\" is -1; clamped to 0.0001"},
        {"orientation",
         [](std::string& d) { ReplaceOnce(d, "\"defaultScreenOrientation\": 3", "\"defaultScreenOrientation\": 7"); },
         nullptr, 0, "PlayerSettings in mainData: \"defaultScreenOrientation\" is 7; using 4 (auto-rotation)"},
        {"sharedMissing", nullptr,
         [](const std::string& data) { std::filesystem::remove(data + "/sharedassets0.assets"); }, 1,
         "Data/sharedassets0.assets: missing; the first level (Data/mainData) refers to it"},
        {"mainMissing", nullptr, [](const std::string& data) { std::filesystem::remove(data + "/mainData"); }, 1,
         "Data/mainData: missing"},
    };
    TemporaryFolder folder;
    // Each case builds its own bundle, so no damage carries over to the next.
    for (const DamageCase& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        const std::string bundle = folder / entry.name;
        damaged_demo_data_runs::BuildDemoBundle(bundle, entry.editDescription);
        // Calling an empty std::function would throw.
        if (entry.damage)
            entry.damage(bundle + "/Data");
        const CommandResult run = damaged_demo_data_runs::RunProgram(bundle);
        EXPECT_EQ(run.status, entry.status) << run.output;
        EXPECT_NE(run.output.find(entry.line), std::string::npos) << run.output;
    }
}

// A --bundle that names a missing or an empty folder: the reasons, naming the folder tried, on
// the error stream; the start-up's last line as it always reads, on the output.
TEST(DamagedDemoDataRun, ABundleWithoutDataNamesTheFolderTriedOnTheErrorStream)
{
    TemporaryFolder folder;
    const std::string empty = folder / "empty";
    std::filesystem::create_directories(empty);
    for (const std::string& bundle : {empty, folder / "missing"})
    {
        SCOPED_TRACE(bundle);
        const std::string run = "EGL_PLATFORM=surfaceless timeout -s KILL " +
                                std::to_string(damaged_demo_data_runs::kRunSeconds) + " '" + BrambletonProgram() +
                                "' --headless --frames 3 --bundle '" + bundle + "'";
        // The order of the redirections matters: the error stream is pointed at the captured
        // output first, and only then is the output discarded. The other way round, both would be
        // lost.
        const CommandResult errors = RunCommand(run + " 2>&1 >/dev/null");
        EXPECT_EQ(errors.status, 1);
        EXPECT_NE(errors.output.find(bundle + "/Data/mainData: missing\nNo mainData file was found, quitting player!\n"),
                  std::string::npos)
            << errors.output;
        // The spelling must match the program's text letter for letter, or this check for absence
        // would pass whatever was printed.
        EXPECT_EQ(errors.output.find("intialization failed"), std::string::npos) << errors.output;
        // A second run with the error stream discarded, to show that the reasons do not appear on
        // the output as well.
        const CommandResult output = RunCommand(run + " 2>/dev/null");
        EXPECT_NE(output.output.find("   engine intialization failed\n"), std::string::npos) << output.output;
        EXPECT_EQ(output.output.find("mainData"), std::string::npos) << output.output;
    }
}

TEST(DamagedDemoDataRun, BadSwitchesAndAFailedScreenshotEndNonZeroWithOneLine)
{
    struct SwitchCase
    {
        const char* switches;
        int status;
        const char* line;
    };
    const SwitchCase cases[] = {
        {"--frame 10", 2, "brambleton: unknown switch \"--frame\"\nusage: brambleton"},
        {"--size 100000x100000", 2, "brambleton: --size 100000x100000 is beyond the largest render buffer here"},
        {"--screenshot /nonexistent/x.png", 1, "Could not write the screenshot /nonexistent/x.png"},
    };
    for (const SwitchCase& entry : cases)
    {
        // Runs on the built demo bundle as it stands, so the switches are the only thing that
        // differs from a normal run.
        const CommandResult run = damaged_demo_data_runs::RunProgram(BuildDirectory().string() + "/Demos/EngineTour", entry.switches);
        EXPECT_EQ(run.status, entry.status) << entry.switches << "\n" << run.output;
        EXPECT_NE(run.output.find(entry.line), std::string::npos) << entry.switches << "\n" << run.output;
    }
}
