/*
 * Checks the toolkit's static helpers for stored sound volume, sound playback, file saving, camera
 * sides and corners, and small colour, rounding, random and naming jobs. The volume, its loaded
 * flag and the listener are statics that outlive a test, so the fixture resets them before and
 * after each one. It also points the data folder and the preferences at temporary folders. In the
 * sound tests the order of calls matters, because the first access reads the preference and later
 * ones use the value held in memory.
 */
#include <climits>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/core/files/SpecialFolders.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
ScriptArrayOf<uint8_t>* Bytes(std::initializer_list<uint8_t> values)
{
    ScriptArrayOf<uint8_t>* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (uint8_t v : values)
        (*bytes)[i++] = v;
    return bytes;
}

// The tools' data folder and preferences in temporary folders; the class-wide sound state put
// back as the engine started.
class RIRIToolsHelpersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder lambdas below capture nothing and can only reach statics, so the paths are
        // copied out of the members before the lambdas are installed.
        s_Data = m_Data.Path();
        s_Prefs = m_Prefs.Path();
        SetPlatformFolderFunctions([] { return s_Data; }, nullptr);
        // Kept before it is replaced, so TearDown can put the same function back.
        m_PreviousPrefs = GetPlayerPrefsFolderFunction();
        SetPlayerPrefsFolderFunction([] { return s_Prefs; });
        ResetSound();
    }
    // Preferences are deleted while they still point at the temporary folder; restoring the
    // previous function first would aim DeleteAll at the preferences it serves.
    void TearDown() override
    {
        ::PlayerPrefs::DeleteAll();
        SetPlayerPrefsFolderFunction(m_PreviousPrefs);
        SetPlatformFolderFunctions(nullptr, nullptr);
        ResetSound();
    }
    // Clearing mLoaded makes the next volume access read the preference again, and clearing
    // mListener makes the next audible sound find a listener again.
    static void ResetSound()
    {
        RIRITools::mLoaded = false;
        RIRITools::mGlobalVolume = 1.0f;
        RIRITools::mListener = nullptr;
    }

    static inline std::string s_Data;
    static inline std::string s_Prefs;
    ScopedTemporaryFolder m_Data;
    ScopedTemporaryFolder m_Prefs;
    ScopedLogCapture m_Log;
    PlayerPrefsFolderFunction m_PreviousPrefs = nullptr;
};

TEST_F(RIRIToolsHelpersTest, SoundVolumeReadsThePreferenceOnceAndStoresChanges)
{
    EXPECT_FLOAT_EQ(RIRITools::get_soundVolume(), 1.0f) << "no stored preference";
    RIRITools::set_soundVolume(0.3f);
    // The default of -1 is never stored here, so a missing preference could not pass for a stored
    // one.
    EXPECT_FLOAT_EQ(SE::PlayerPrefs::GetFloat(Text("Sound"), -1.0f), 0.3f);
    // Written without going through RIRITools, so the value it holds in memory should not change.
    SE::PlayerPrefs::SetFloat(Text("Sound"), 0.7f);
    EXPECT_FLOAT_EQ(RIRITools::get_soundVolume(), 0.3f) << "read once";

    // Setting the default before any read: the stored 0.3 is read first, so 1 is stored.
    ResetSound();
    SE::PlayerPrefs::SetFloat(Text("Sound"), 0.3f);
    RIRITools::set_soundVolume(1.0f);
    EXPECT_FLOAT_EQ(SE::PlayerPrefs::GetFloat(Text("Sound"), -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(RIRITools::get_soundVolume(), 1.0f);
}

TEST_F(RIRIToolsHelpersTest, SoundsPlayThroughAListenerAddedToTheOnlyCameraUnlessTooQuiet)
{
    ::AudioClip* engineClip =
        static_cast<::AudioClip*>(CreateObjectOfClass(::AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SE::AudioClip* clip = ScriptViewAs<SE::AudioClip>(GetScriptingWrapper(engineClip));
    SE::GameObject* go = ScriptNew<SE::GameObject>(Text("Eye"));
    go->AddComponent<SE::Camera>();

    // The volume passed is multiplied by the global one, 0.02 * 0.5 = 0.01, and the product must
    // be strictly greater than 0.01 to play.
    RIRITools::set_soundVolume(0.02f);
    EXPECT_EQ(RIRITools::PlaySound(clip, 0.5f), nullptr) << "0.01 is not above 0.01";
    RIRITools::set_soundVolume(1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Every ordered comparison with NaN is false, so the check must ask whether the volume is
    // above the limit; asking whether it is at or below would let NaN through.
    EXPECT_EQ(RIRITools::PlaySound(clip, nan), nullptr) << "a NaN volume is not above 0.01 either";
    EXPECT_EQ(RIRITools::PlaySound(nullptr), nullptr);
    EXPECT_FALSE(SE::Object::op_Implicit(go->GetComponent<SE::AudioListener>())) << "nothing looked for a listener";

    // The first audible call puts the listener on the camera's object and the source beside it,
    // then remembers the listener for later calls.
    SE::AudioSource* source = RIRITools::PlaySound(clip, 0.5f, 1.25f);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->get_gameObject(), go);
    EXPECT_EQ(source->get_pitch(), 1.25f);
    EXPECT_EQ(RIRITools::mListener.Get(), go->GetComponent<SE::AudioListener>());
    EXPECT_EQ(RIRITools::PlaySound(clip), source) << "the listener and its source reused";
    EXPECT_EQ(go->GetComponents<SE::AudioListener>()->GetLength(), 1);

    SE::Object::DestroyImmediate(go);
    // The clip is not a component of the game object, so destroying that object leaves it to be
    // destroyed here.
    DestroySingleObject(engineClip);
}

TEST_F(RIRIToolsHelpersTest, FilesArePlainNamesInTheDataFolderReplacedWhole)
{
    EXPECT_TRUE(RIRITools::get_fileAccess());
    // Saving null deletes the file, and a file that is already missing counts as success.
    EXPECT_TRUE(RIRITools::Save(Text("missing.bin"), nullptr)) << "nothing to delete";
    EXPECT_FALSE(std::filesystem::exists(m_Data / "missing.bin"));
    ASSERT_TRUE(RIRITools::Save(Text("state.bin"), Bytes({1, 2, 3})));
    // Shorter than the first save, so a byte left over from the old content would show as a length
    // of 3.
    ASSERT_TRUE(RIRITools::Save(Text("state.bin"), Bytes({9, 8})));
    EXPECT_FALSE(std::filesystem::exists(m_Data / "state.bin.tmp"));
    ScriptArrayOf<uint8_t>* loaded = RIRITools::Load(Text("state.bin"));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetLength(), 2);
    EXPECT_EQ((*loaded)[0], 9);
    EXPECT_TRUE(RIRITools::Save(Text("state.bin"), nullptr));
    EXPECT_EQ(RIRITools::Load(Text("state.bin")), nullptr);
    // Loading a deleted file gives null without a log line; only refused names are logged.
    EXPECT_TRUE(m_Log.Lines().empty());

    // Either kind of slash, a parent reference and an empty name are all refused, so a name cannot
    // lead out of the data folder or into a subfolder.
    for (const char* name : {"../outside.bin", "sub/inner.bin", "..", "", "back\\slash"})
    {
        m_Log.Clear();
        EXPECT_FALSE(RIRITools::Save(Text(name), Bytes({1}))) << name;
        EXPECT_EQ(RIRITools::Load(Text(name)), nullptr) << name;
        // One line from Save and one from Load, in the order of the calls.
        ASSERT_EQ(m_Log.Lines().size(), 2u) << name;
        EXPECT_EQ(m_Log.Lines()[0], std::string("RIRITools.Save: \"") + name + "\" is not a plain file name");
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_Data.Path()).parent_path() / "outside.bin"));
}

TEST_F(RIRIToolsHelpersTest, OrthographicSidesAndCornersShareOneArray)
{
    ScopedScreenManager screen(1024, 768);
    SE::GameObject* go = ScriptNew<SE::GameObject>(Text("View"));
    SE::Camera* cam = go->AddComponent<SE::Camera>();
    cam->set_orthographic(true);
    // The orthographic size is half the view's height, so the edges lie 1 above and below the
    // centre and 1024 / 768 = 1.333 to either side.
    cam->set_orthographicSize(1.0f);
    // Moved off the origin so that world and relative results differ: the sides come out around x
    // = 10, the corners, taken relative to this transform, around 0.
    go->get_transform()->set_position(SE::Vector3(10, 0, 0));
    const SE::Vector2 size = RIRITools::get_screenSize();
    ASSERT_EQ(size.x, 1024.0f);
    const float aspect = size.x / size.y;

    // The order is left, top, right, bottom. The sides must be checked before the next call, which
    // overwrites the same array; callers who need to keep them have to copy.
    ScriptArrayOf<SE::Vector3>* sides = RIRITools::GetSides(cam, 5.0f);
    EXPECT_FLOAT_EQ((*sides)[0].x, 10.0f - aspect);
    EXPECT_FLOAT_EQ((*sides)[1].y, 1.0f);
    EXPECT_FLOAT_EQ((*sides)[2].x, 10.0f + aspect);
    EXPECT_FLOAT_EQ((*sides)[3].y, -1.0f);
    EXPECT_FLOAT_EQ((*sides)[3].z, 5.0f);
    ScriptArrayOf<SE::Vector3>* corners = RIRITools::GetWorldCorners(cam, go->get_transform());
    EXPECT_EQ(corners, sides) << "one shared array";
    // With no depth passed, the corners lie midway between the clip planes.
    const float mid = (cam->get_nearClipPlane() + cam->get_farClipPlane()) * 0.5f;
    // Bottom left, top left, top right, bottom right.
    const float expected[4][2] = {{-aspect, -1}, {-aspect, 1}, {aspect, 1}, {aspect, -1}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ((*corners)[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ((*corners)[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ((*corners)[i].z, mid) << i;
    }
    SE::Object::DestroyImmediate(go);
    EXPECT_EQ(Raised([] { RIRITools::GetSides(nullptr); }),
              "NullReferenceException: Object reference not set to an instance of an object");
}

TEST_F(RIRIToolsHelpersTest, ColoursRoundingRandomRangesAndNames)
{
    const SE::Color pma = RIRITools::ApplyPMA(SE::Color(1, 0.5f, 0.2f, 0.5f));
    EXPECT_FLOAT_EQ(pma.r, 0.5f);
    EXPECT_FLOAT_EQ(pma.g, 0.25f);
    EXPECT_FLOAT_EQ(pma.b, 0.1f);
    EXPECT_FLOAT_EQ(pma.a, 0.5f);
    EXPECT_FLOAT_EQ(RIRITools::ApplyPMA(SE::Color(0.4f, 0.5f, 0.6f, 1)).r, 0.4f);
    EXPECT_EQ(UTF8(RIRITools::EncodeColor(SE::Color::get_red())), "FF0000");
    // Alpha is dropped, so a fully transparent black still encodes as six zeros.
    EXPECT_EQ(UTF8(RIRITools::EncodeColor(SE::Color(0, 0, 0, 0))), "000000");
    EXPECT_EQ(UTF8(RIRITools::EncodeColor(SE::Color(1, 1, 1, 0.5f))), "FFFFFF");
    const SE::Vector3 rounded = RIRITools::Round(SE::Vector3(2.5f, -2.5f, 0.4f));
    // Halves round away from zero; rounding to even would give 2 and -2.
    EXPECT_EQ(rounded.x, 3.0f);
    EXPECT_EQ(rounded.y, -3.0f);
    EXPECT_EQ(rounded.z, 0.0f);
    // Both ends are included, so a range of one value returns that value.
    EXPECT_EQ(RIRITools::RandomRange(3, 3), 3);
    for (int i = 0; i < 20; ++i)
    {
        // With an inclusive top of INT32_MAX, adding one to make an exclusive bound would overflow
        // int32_t.
        const int32_t r = RIRITools::RandomRange(INT32_MAX - 1, INT32_MAX);
        EXPECT_TRUE(r == INT32_MAX - 1 || r == INT32_MAX) << r;
        // This range holds 2^31 values, more than int32_t can count, and a wrapped count could
        // show up as a negative result.
        EXPECT_GE(RIRITools::RandomRange(0, INT32_MAX), 0);
    }
    for (int i = 0; i < 20; ++i)
    {
        const int32_t r = RIRITools::RandomRange(0, 1);
        EXPECT_TRUE(r == 0 || r == 1) << r;
    }
    EXPECT_EQ(UTF8(RIRITools::GetFuncName(nullptr, Text("Go"))), "<null>");
    ScriptObject* list = ScriptNew<BetterList<int32_t>>();
    // The suffix `1 is the runtime's mark for a generic type with one type parameter.
    EXPECT_EQ(UTF8(RIRITools::GetFuncName(list, Text(""))), "BetterList`1");
    EXPECT_EQ(UTF8(RIRITools::GetFuncName(list, Text("Add"))), "BetterList`1/Add");
}
}
