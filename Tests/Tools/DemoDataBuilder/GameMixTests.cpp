// The loudest moment of the game's town, mixed by the sound kit from the game's own clips: the
// pressure plate's click and the spikes' tones (440 Hz and 880 Hz) over the meadow's music and the
// exit warp's hum, all starting together at full volume, as the music and effect volumes are by
// default. Played one by one their sum passes full scale; mixed, the output never does, and where
// the sum stays quiet the mix is that sum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Platform/SoundKit/MemoryCapture.h"
#include "Platform/SoundKit/SoundKit.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tests/Support/TestPaths.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace game_mix_tests
{
const char* const kLoudestMoment[] = {"meadow", "PlateClick", "SpikesIn", "SpikesOut", "WarpHum"};

// The named clips' WAV bytes, built by the demo data builder from the game's own tone sources.
std::map<std::string, std::vector<uint8_t>> BuildGameClips(const TemporaryFolder& folder)
{
    std::ifstream source(ProjectSourceDirectory() / "Assets" / "Demos" / "Game" / "sharedassets0.json");
    const Json assets = Json::parse(source, nullptr, false);
    Json objects = Json::array();
    for (const Json& object : assets.value("objects", Json::array()))
        if (object.contains("tone") &&
            std::find(std::begin(kLoudestMoment), std::end(kLoudestMoment), object["tone"].value("name", "")) !=
                std::end(kLoudestMoment))
            objects.push_back(object);
    std::filesystem::create_directories(folder / "Assets");
    std::ofstream(folder / "Assets/sounds.json") << Json{{"file", "sounds.assets"}, {"objects", objects}}.dump();
    std::map<std::string, std::vector<uint8_t>> clips;
    const CommandResult built = RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" +
                                           (folder / "Data") + "' 2>&1");
    EXPECT_EQ(built.status, 0) << built.output;
    const CommandResult dump = RunCommand(SerializedDumpTool() + " '" + (folder / "Data/sounds.assets") +
                                          "' 2>/dev/null");
    const Json file = Json::parse(dump.output, nullptr, false);
    if (!file.is_object())
        return clips;
    for (const Json& object : file["objects"])
    {
        std::vector<uint8_t>& bytes = clips[object["fields"]["m_Name"].get<std::string>()];
        for (const Json& byte : object["fields"]["m_AudioData"])
            bytes.push_back(static_cast<uint8_t>(byte.get<int>()));
    }
    return clips;
}

// The clips started together on a fresh system over a capture, mixed for `blocks` blocks.
std::vector<float> Mix(const std::vector<const std::vector<uint8_t>*>& clips, int blocks)
{
    SoundKit::MemoryCapture capture;
    SoundKit::MemoryCapture::Install(&capture);
    SoundKit::System* kit = nullptr;
    EXPECT_EQ(SoundKit::System_Create(&kit), SoundKit::kOk);
    EXPECT_EQ(kit->init(16, 0, nullptr), SoundKit::kOk);
    std::vector<SoundKit::Sound*> sounds;
    for (const std::vector<uint8_t>* bytes : clips)
    {
        SoundKit::CreateSoundInfo info;
        info.length = static_cast<unsigned int>(bytes->size());
        SoundKit::Sound* sound = nullptr;
        EXPECT_EQ(kit->createSound(reinterpret_cast<const char*>(bytes->data()),
                                   SoundKit::kModeOpenMemory | SoundKit::kMode2D, &info, &sound),
                  SoundKit::kOk);
        SoundKit::Channel channel;
        if (sound != nullptr)
            kit->playSound(-1, sound, false, &channel);
        sounds.push_back(sound);
    }
    capture.RenderBlocks(blocks);
    std::vector<float> samples = capture.Samples();
    for (SoundKit::Sound* sound : sounds)
        if (sound != nullptr)
            sound->release();
    kit->release();
    SoundKit::MemoryCapture::Install(nullptr);
    return samples;
}
} // namespace game_mix_tests

using namespace game_mix_tests;

TEST(GameMix, TheTownsLoudestMomentStaysBelowFullScale)
{
    TemporaryFolder folder;
    const std::map<std::string, std::vector<uint8_t>> clips = BuildGameClips(folder);
    std::vector<const std::vector<uint8_t>*> all;
    for (const char* name : kLoudestMoment)
    {
        const auto found = clips.find(name);
        ASSERT_NE(found, clips.end()) << name << " is not among the game's tone sources";
        all.push_back(&found->second);
    }
    // A tenth of a second at the start: the effects are short and all sound together there.
    constexpr int kBlocks = 5;
    std::vector<float> sum;
    for (const std::vector<uint8_t>* clip : all)
    {
        const std::vector<float> alone = Mix({clip}, kBlocks);
        sum.resize(alone.size(), 0.0f);
        for (size_t i = 0; i < alone.size(); ++i)
            sum[i] += alone[i];
    }
    const std::vector<float> mixed = Mix(all, kBlocks);
    ASSERT_EQ(mixed.size(), sum.size());
    float loudestSum = 0.0f, loudestMix = 0.0f;
    size_t quiet = 0;
    for (size_t i = 0; i < mixed.size(); ++i)
    {
        loudestSum = std::max(loudestSum, std::fabs(sum[i]));
        loudestMix = std::max(loudestMix, std::fabs(mixed[i]));
        if (std::fabs(sum[i]) <= 0.8f)
        {
            EXPECT_NEAR(mixed[i], sum[i], 1e-5f) << "sample " << i << ": a quiet mix is the plain sum";
            ++quiet;
        }
    }
    EXPECT_GT(loudestSum, 1.0f) << "the clips together would clip";
    EXPECT_LE(loudestMix, 1.0f);
    EXPECT_GT(loudestMix, 0.9f) << "the peaks are bent, not dropped";
    EXPECT_GT(quiet, mixed.size() / 4);
}
