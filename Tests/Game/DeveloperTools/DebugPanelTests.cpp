// The debug panel and its memory reports: size estimates and their text, the reports over the
// loaded textures and clips, the panel's buttons in debug and release builds, the terrain names
// and the camera whose pointer events are turned off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/DeveloperTools/DebugButtonClickScript.h"
#include "Game/DeveloperTools/DebugWindowSoundLogger.h"
#include "Game/DeveloperTools/DebugWindowTextureLogger.h"
#include "Game/DeveloperTools/DisableCameraMouseEvents.h"
#include "Game/DeveloperTools/TerrainDebugDisplay.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvDarevTxt.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/settings/BuildSettings.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/CapturedAudio.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Game/Framework/UITestControls.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SoundFixtures.h"

namespace debug_panel_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::DebugButtonClickScript;

// Two plain tests check the size records and the per-format byte counts without a scene; the
// DebugPanelTest fixture carries the rest. It puts its own BuildSettings into the manager context
// for each test, so isDebugBuild can be chosen before a script's Start runs, and it destroys the
// textures and clips its helpers made. The report tests capture the console and compare where
// lines appear. The panel tests wire stored buttons and a text element to the script, call Start,
// click, and read the text back.
TEST(DebugMemoryRecord, SizesShowInKilobytesBelowAMillionBytesAndInMegabytesFromIt)
{
    struct Case
    {
        int32_t bytes;
        const char* text;
    };
    // The units are decimal: 524288 / 1000 = 524.288 shows as 524.3kB, and 1048576 / 1000000 shows
    // as 1.0mB. The unit is chosen from the raw byte count before rounding, so 999999 stays in
    // kilobytes and reads 1000.0kB.
    const Case cases[] = {
        {0, "T: 0.0kB"},         {999999, "T: 1000.0kB"}, {1000000, "T: 1.0mB"},
        {1500000, "T: 1.5mB"},   {524288, "T: 524.3kB"},  {1048576, "T: 1.0mB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ((DebugMemoryRecord{"T", c.bytes}.ToString()), c.text) << c.bytes;
    // The comparators return a sign: a positive result puts the first argument after the second,
    // so 1 against 9 is positive and the larger record comes first.
    EXPECT_GT(DebugWindowTextureLogger::TexSizeSort({"small", 1}, {"big", 9}), 0) << "largest first";
    EXPECT_LT(DebugWindowSoundLogger::ClipSizeSort({"big", 9}, {"small", 1}), 0);
    // 0x7fffffff is the largest int32_t, so adding 1 gives INT32_MIN. A total past 2147483647
    // bytes therefore comes out negative.
    EXPECT_EQ(DebugWindowSoundLogger::SumBytes({{"a", 0x7fffffff}, {"b", 1}}), INT32_MIN) << "32-bit sums wrap";
}

TEST(DebugMemoryRecord, BytesPerVaderFollowTheCompressedFormats)
{
    using F = SE::TextureFormat;
    struct Case
    {
        F format;
        int32_t bytes;
    };
    // Two-bit PVRTC counts one byte and four-bit PVRTC two; the other formats listed count four,
    // even Alpha8 and ETC_RGB4. The reports are estimates, not the real storage size.
    const Case cases[] = {{F::PVRTC_RGB2, 1}, {F::PVRTC_RGBA2, 1}, {F::PVRTC_RGB4, 2}, {F::PVRTC_RGBA4, 2},
                          {F::RGBA32, 4},     {F::Alpha8, 4},      {F::ETC_RGB4, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(DebugWindowTextureLogger::EstimateVaderSize(c.format), c.bytes) << static_cast<int>(c.format);
}

class DebugPanelTest : public hero_fixture::HeroTest
{
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        // Kept so that TearDown can put back whatever the slot held before this test.
        m_PreviousSettings = GetManagerPointerFromContext(kBuildSettingsSlot);
        m_Settings = CreateObjectOfType<BuildSettings>();
        SetManagerInContext(kBuildSettingsSlot, m_Settings);
    }

    void TearDown() override
    {
        // The slot is restored before m_Settings is destroyed, so the context never points at a
        // deleted object.
        SetManagerInContext(kBuildSettingsSlot, m_PreviousSettings);
        DestroySingleObject(m_Settings);
        // The reports walk everything loaded, so what one test made has to be gone before the next
        // test counts.
        for (SE::Object* made : m_Made)
            SE::Object::DestroyImmediate(made, true);
        HeroTest::TearDown();
    }

    SE::Texture2D* Texture(const char* name, int32_t side, SE::TextureFormat format)
    {
        auto* texture = ScriptNew<SE::Texture2D>(side, side, format, false);
        texture->set_name(Framework::Text(name));
        // Registering the texture hands it to TearDown; a test must not destroy it itself.
        m_Made.push_back(texture);
        return texture;
    }

    // Interleaved samples: a channel count's worth a frame.
    SE::AudioClip* Clip(const char* name, double seconds, int rate, int channels)
    {
        // The clip is made as the engine's own object because the samples are loaded through
        // InitFromMemory; callers get the script wrapper around it.
        auto* clip = static_cast<::AudioClip*>(
            CreateObjectOfClass(::AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip->SetName(name);
        // The sine is made channels times as long because its samples are shared out over the
        // channels. For 2.5 s of stereo at 44100 Hz that is 5 s of sine, 220500 samples, or 110250
        // frames.
        const std::vector<uint8_t> wav =
            SoundFixtures::MakeWav(SoundFixtures::Sine(440, seconds * channels, rate, 0.5f), rate, channels);
        EXPECT_TRUE(clip->InitFromMemory(wav.data(), wav.size(), false, false, ::AudioClip::kDecompressOnLoad, 20, 0));
        auto* script = ScriptViewAs<SE::AudioClip>(GetScriptingWrapper(clip));
        m_Made.push_back(script);
        return script;
    }

    // A text element over a text mesh, read back through the mesh.
    CvUITxt* TextElement()
    {
        SE::GameObject* object = Object("DebugText");
        // The mesh goes on first, so it is already there when the text component is added.
        object->AddComponent<SE::TextMesh>();
        return object->AddComponent<CvDarevTxt>();
    }
    static std::string Shown(CvUITxt* text) { return Framework::Utf8(text->get_text()); }

    BuildSettings* m_Settings = nullptr;
    ::Object* m_PreviousSettings = nullptr;
    // Holds only what Texture and Clip made; objects from Object() are not listed here.
    std::vector<SE::Object*> m_Made;
};

// Sides stop at 10000 wherever a texture comes from (made, resized, decoded or stored), so the
// estimate of width x height x 4 bytes stays inside its 32 bits.
TEST_F(DebugPanelTest, TheLargestTextureIsEstimatedWithinTheIntRange)
{
    // 10000 x 10000 x 4 = 400000000, below the int32_t limit of 2147483647.
    EXPECT_EQ(DebugWindowTextureLogger::EstimateSize(Texture("DebugLargest", 10000, SE::TextureFormat::Alpha8)),
              400000000);
    ConsoleCapture console;
    EXPECT_THROW(ScriptNew<SE::Texture2D>(10001, 10001, SE::TextureFormat::Alpha8, false), ScriptThrownException);
    EXPECT_NE(console.Text().find("Texture has out of range width / height"), std::string::npos);
}

TEST_F(DebugPanelTest, TheTextureReportListsEachTextureByItsEstimateUnderTheTotal)
{
    // 512 x 512 is 262144 pixels: at two bytes each 524288, at four bytes 1048576. The two
    // textures differ only in format and name, so the order in the report comes from the estimate.
    SE::Texture2D* pvrtc = Texture("DebugPvrtc", 512, SE::TextureFormat::PVRTC_RGBA4);
    SE::Texture2D* rgba = Texture("DebugRgba", 512, SE::TextureFormat::RGBA32);
    EXPECT_EQ(DebugWindowTextureLogger::EstimateSize(pvrtc), 524288);
    EXPECT_EQ(DebugWindowTextureLogger::EstimateSize(rgba), 1048576);

    ConsoleCapture console;
    const int32_t total = DebugWindowTextureLogger::ShowAllLoadedTextures();
    const std::string& text = console.Text();
    EXPECT_NE(text.find("] ****** Texture Memory ******"), std::string::npos);
    const size_t totalLine = text.find("] - Total, Total: ");
    const size_t rgbaLine = text.find("] - DebugRgba, DebugRgba: 1.0mB");
    const size_t pvrtcLine = text.find("] - DebugPvrtc, DebugPvrtc: 524.3kB");
    // These must stop the test: a missing line gives npos, the largest size_t, and the order
    // checks below could then pass by accident.
    ASSERT_NE(totalLine, std::string::npos);
    ASSERT_NE(rgbaLine, std::string::npos);
    ASSERT_NE(pvrtcLine, std::string::npos);
    EXPECT_LT(totalLine, rgbaLine);
    EXPECT_LT(rgbaLine, pvrtcLine) << "largest first";
    EXPECT_NE(text.find("] ****** END ******"), std::string::npos);
    // A lower bound only, since other loaded textures count towards the total as well.
    EXPECT_GE(total, 524288 + 1048576);

    // Without this the DebugRgba line of the first report would still be found below.
    console.Clear();
    EXPECT_EQ(DebugWindowTextureLogger::ShowTotalTextureCount(), total);
    EXPECT_NE(console.Text().find("] - Total Used Texture MB - Total: "), std::string::npos);
    EXPECT_EQ(console.Text().find("DebugRgba"), std::string::npos) << "no lines per texture";
}

TEST_F(DebugPanelTest, TheSoundReportCountsTwoBytesASampleAndLeavesMusicOut)
{
    game_tests::CapturedAudio audio;
    SE::AudioClip* effect = Clip("DebugEffect", 2.5, 44100, 2);
    // 2.5 s x 44100 x 2 bytes = 220500. The stereo clip gives the same figure although it holds
    // twice the samples, so the estimate goes by length and rate alone.
    EXPECT_EQ(DebugWindowSoundLogger::EstimateSize(Clip("DebugMono", 2.5, 44100, 1)), 220500);
    Clip("MUS_Title", 1.0, 44100, 1);
    EXPECT_EQ(DebugWindowSoundLogger::EstimateSize(effect), 220500) << "whatever the channel count";

    ConsoleCapture console;
    const int32_t withMusic = DebugWindowSoundLogger::ShowAllLoadedSounds();
    const std::string& text = console.Text();
    EXPECT_NE(text.find("] ****** Sound Memory ******"), std::string::npos);
    EXPECT_NE(text.find("] - DebugEffect, DebugEffect: 220.5kB"), std::string::npos);
    EXPECT_NE(text.find("] - Drop file because it looks like Music.  Assuming Music is streaming - MUS_Title"),
              std::string::npos);
    // A listed clip is printed as its name followed by a comma, while the line about the dropped
    // file ends with the name, so this text could only come from a listing.
    EXPECT_EQ(text.find("MUS_Title, "), std::string::npos) << "never listed";
    EXPECT_GE(withMusic, 2 * 220500);
    // One second of mono at 44100 Hz would add 88200 bytes. A surplus below that rules the music
    // out and still leaves room for small clips loaded elsewhere.
    EXPECT_LT(withMusic - 2 * 220500, 88200) << "the music's bytes are not in the total";
}

TEST_F(DebugPanelTest, InADebugBuildTheButtonsShowMemoryAndStepTheHerosForm)
{
    m_Settings->isDebugBuild = true;
    StartClock();
    Corvane::Speck::Tobbin* hero = MakeHero();
    hero->Init();
    SE::GameObject* panel = Object("DebugPanel");
    // Starts inactive, so the check after Start proves that Start itself turns the panel on.
    panel->SetActive(false);
    auto* script = panel->AddComponent<DebugButtonClickScript>();
    auto* cheat = Object("Cheat")->AddComponent<FrameworkTests::StoredButton>();
    auto* up = Object("Up")->AddComponent<FrameworkTests::StoredButton>();
    script->m_cheatButton = cheat;
    script->m_levelUpButton = up;
    script->m_textToUpdate = TextElement();
    // Room above level 1, so the maximum does not stop the step up.
    hero->get_stats()->set_maxLevel(3);
    script->Start();
    EXPECT_TRUE(panel->get_activeSelf());

    up->ClickInner();
    EXPECT_EQ(hero->get_stats()->get_level(), 2);
    EXPECT_EQ(Shown(script->m_textToUpdate), "Tobbin is now level 2.");
    script->LevelDownTobbin();
    EXPECT_EQ(Shown(script->m_textToUpdate), "Tobbin is now level 1.");

    cheat->ClickInner();
    const std::string shown = Shown(script->m_textToUpdate);
    // rfind from position 0 tests for a prefix. The figures are left unchecked, as they depend on
    // what else is loaded.
    EXPECT_EQ(shown.rfind("TextureMemory: ", 0), 0u) << shown;
    EXPECT_NE(shown.find(" MB. AudioMemory: "), std::string::npos) << shown;

    // Called directly to drop the click bindings; with the binding still in place the next click
    // would raise the hero to level 2 again.
    script->OnDestroy();
    up->ClickInner();
    EXPECT_EQ(hero->get_stats()->get_level(), 1) << "unbound";
}

TEST_F(DebugPanelTest, InAReleaseBuildThePanelHidesAndBindsNothing)
{
    m_Settings->isDebugBuild = false;
    StartClock();
    Corvane::Speck::Tobbin* hero = MakeHero();
    hero->Init();
    // Without this room a click that did get through might change nothing, and the level check
    // would prove little.
    hero->get_stats()->set_maxLevel(3);
    SE::GameObject* panel = Object("DebugPanel");
    auto* script = panel->AddComponent<DebugButtonClickScript>();
    auto* up = Object("Up")->AddComponent<FrameworkTests::StoredButton>();
    script->m_levelUpButton = up;
    script->Start();
    EXPECT_FALSE(panel->get_activeSelf());
    up->ClickInner();
    EXPECT_EQ(hero->get_stats()->get_level(), 1);
    // ShowMemory is called past the buttons, which shows that the method checks the build itself
    // and does not rely on the missing binding.
    script->m_textToUpdate = TextElement();
    script->ShowMemory();
    EXPECT_EQ(Shown(script->m_textToUpdate), "") << "memory shows in debug builds only";
}

TEST_F(DebugPanelTest, TheTerrainDisplayShowsTheLastThreeNamesNewestFirst)
{
    auto* display = Object("Terrain")->AddComponent<TerrainDebugDisplay>();
    display->m_debugText = TextElement();
    // The empty name is skipped: had it been kept, the last three would be D, C and an empty line.
    // A falls out when D arrives.
    for (const char* name : {"A", "B", "", "C", "D"})
        display->AddString(Framework::Text(name));
    EXPECT_EQ(Shown(display->m_debugText), "D\nC\nB");
    EXPECT_EQ(display->m_terrainNames->Count(), 3);

    // A shorter list from the scene data shows its missing names as empty lines; a display without
    // its text element keeps the names and shows nothing.
    display->m_terrainNames = ScriptNew<System::Collections::Generic::List<ScriptString*>>();
    display->m_terrainNames->Add(Framework::Text("X"));
    display->AddString(Framework::Text("A"));
    // Names are appended and shown from the third place down to the first. With X and A stored the
    // third is missing, which gives the empty line on top.
    EXPECT_EQ(Shown(display->m_debugText), "\nA\nX");
    display->m_debugText = nullptr;
    display->AddString(Framework::Text("B"));
    EXPECT_EQ(display->m_terrainNames->Count(), 3);
}

TEST_F(DebugPanelTest, TheCameraComponentTurnsOffPointerEventsAndGoes)
{
    SE::GameObject* object = Object("Camera");
    auto* camera = object->AddComponent<SE::Camera>();
    // All bits set, so a mask of 0 afterwards can only come from the component.
    camera->set_eventMask(-1);
    camera->set_enabled(false); // nothing to draw on without a graphics device
    object->AddComponent<Corvane::Speck::DisableCameraMouseEvents>();
    RunFrames(2);
    EXPECT_EQ(camera->get_eventMask(), 0);
    EXPECT_EQ(object->GetComponent<Corvane::Speck::DisableCameraMouseEvents>(), nullptr);
}
}
