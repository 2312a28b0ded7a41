// The player, build and quality settings read from a data file written from their stored
// layouts (Fixtures/ProjectSettings.json, laid out by hand from the file format), the value
// conversions and checks they apply, and the quality level picked from the preference.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/LODGroupManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/strings/VersionNumber.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/player/EngineHostInterface.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/settings/BuildSettings.h"
#include "Runtime/settings/GraphicsSettings.h"
#include "Runtime/settings/PlayerSettings.h"
#include "Runtime/settings/QualitySettings.h"
#include "Runtime/textures/Texture.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

namespace ProjectSettingsTests
{
namespace
{
using SerializedTools::Json;

// These must equal the identifiers the fixture gives its four settings objects, because a load
// finds an object only by file path and local identifier.
constexpr LocalIdentifierInFile kPlayerSettingsLocalID = 1;
constexpr LocalIdentifierInFile kBuildSettingsLocalID = 2;
constexpr LocalIdentifierInFile kQualitySettingsLocalID = 3;
constexpr LocalIdentifierInFile kGraphicsSettingsLocalID = 4;

// Destroys an object made from code when the test ends.
template <class T>
struct MadeFromCode
{
    // The wrapper owns the object from construction to destruction. Copying is deleted because two
    // wrappers around one pointer would destroy the same object twice.
    MadeFromCode() : object(CreateObjectOfType<T>()) {}
    ~MadeFromCode() { DestroySingleObject(object); }
    MadeFromCode(const MadeFromCode&) = delete;
    MadeFromCode& operator=(const MadeFromCode&) = delete;
    T* operator->() const { return object; }
    T* object;
};

// Keeps the textures' globals and the LOD group manager's values that applying a quality level
// sets, and puts them back when the test ends.
struct RecordedQualityApply
{
    // Must be constructed before any quality settings are loaded. Loading applies a level, so a
    // later construction would record the applied values and put those back instead of the earlier
    // ones.
    RecordedQualityApply()
        : previousMode(Texture::GetAnisotropicMode()), previousQuality(Texture::GetGlobalTextureQuality()),
          previousLODBias(GetLODGroupManager().GetLODBias()),
          previousMaximumLOD(GetLODGroupManager().GetMaximumLODLevel())
    {
        // The limits come back through two arguments, so they are read in the body rather than the
        // initializer list, and they replace the member defaults of 1 and 16.
        GetAnisoLimits(previousMinAniso, previousMaxAniso);
    }
    ~RecordedQualityApply()
    {
        Texture::SetAnisotropicMode(previousMode);
        SetAnisoLimits(previousMinAniso, previousMaxAniso);
        Texture::SetGlobalTextureQuality(previousQuality, false);
        GetLODGroupManager().SetLODBias(previousLODBias);
        GetLODGroupManager().SetMaximumLODLevel(previousMaximumLOD);
    }
    RecordedQualityApply(const RecordedQualityApply&) = delete;
    RecordedQualityApply& operator=(const RecordedQualityApply&) = delete;

    // Both accessors read the live globals, not the recorded members, so a test can compare what
    // is in force now with the level that was applied.
    int Aniso() const { return Texture::GetAnisotropicMode(); }
    int TextureLimit() const { return Texture::GetGlobalTextureQuality(); }

    int previousMode;
    int previousQuality;
    int previousMinAniso = 1;
    int previousMaxAniso = 16;
    float previousLODBias;
    int previousMaximumLOD;
};

// The stored preference, removed again when the test ends.
struct StoredQualityPreference
{
    // Has to exist before the quality settings load, since the level is picked during loading.
    // Deleting the key afterwards lets a later case run with no preference at all, which is
    // different from a stored 0.
    explicit StoredQualityPreference(int value) { PlayerPrefs::SetInt(kGraphicsQualityPreference, value); }
    ~StoredQualityPreference() { PlayerPrefs::DeleteKey(kGraphicsQualityPreference); }
};

// Googletest builds a new fixture object for each test, so every test writes its own data file and
// loads its own objects from it.
class ProjectSettingsFile : public testing::Test
{
protected:
    ProjectSettingsFile()
        : m_Description(LoadSettingsFixture("ProjectSettings.json")), m_File(m_Description, "mainData")
    {
    }

    // Declaration order matters: members are initialized in this order, and the file is written
    // from the description, so the description has to be parsed first.
    Json m_Description;
    WrittenDataFile m_File;
};
}

TEST_F(ProjectSettingsFile, EachClassDescribesTheStoredLayout)
{
    // Compares two descriptions of each class: the layout stored in the fixture, and the one the
    // engine reports for the same class ID.
    for (const Json& stored : m_Description["types"])
    {
        SerializedTools::ClassType expected;
        std::string error;
        ASSERT_TRUE(SerializedTools::ParseClassType(stored, expected, error)) << error;
        SerializedTools::ClassType own;
        ASSERT_TRUE(SerializedTools::EngineClassType(expected.classID, own)) << expected.className;
        // Only the children of the root are compared, so a difference in the root node itself is
        // not reported here.
        const Json ownFields = SerializedTools::TypeNodeToJson(own.root)["children"];
        const Json storedFields = SerializedTools::TypeNodeToJson(expected.root)["children"];
        // The counts must agree before the loop, which uses one index for both lists. Each field
        // is then compared as dumped text, nested fields included, so a failure prints both
        // versions of the field that differs.
        ASSERT_EQ(ownFields.size(), storedFields.size()) << expected.className;
        for (size_t index = 0; index < ownFields.size(); ++index)
            EXPECT_EQ(ownFields[index].dump(), storedFields[index].dump()) << expected.className << " field " << index;
    }

    struct Version
    {
        ClassID classID;
        int32_t version;
    };
    // The layout comparison above looks only at child fields, so the version each class writes on
    // its root is checked separately here.
    for (const Version& entry : {Version{PlayerSettings::kClassID, 3}, Version{BuildSettings::kClassID, 2},
                                 Version{QualitySettings::kClassID, 5}, Version{GraphicsSettings::kClassID, 2}})
    {
        // A default object is enough, because the type tree describes the fields of the class and
        // needs no loaded data.
        Object* object = CreateObjectOfClass(entry.classID, 0, kMemBaseObject, kCreateObjectDefault);
        ASSERT_NE(object, nullptr);
        TypeTree tree;
        BuildTypeTree(*object, tree, kTransferReadWriteFromSerializedFile);
        // The tree outlives the object, so the object goes before the checks. A failing ASSERT
        // below returns from the test and would otherwise leave it behind.
        DestroySingleObject(object);
        EXPECT_EQ(tree.m_Version, entry.version) << entry.classID;
        if (entry.classID == QualitySettings::kClassID)
        {
            // The path goes through the array node to its element, which describes the layout of
            // one quality level.
            const TypeTree* level = TypeTree::FindChildByPath(tree, "m_QualitySettings.Array.data");
            ASSERT_NE(level, nullptr);
            // The mask keeps the low 12 bits of the flags, so higher bits cannot affect the
            // result. The last value expected, 2049, is 2048 with the lowest bit also set, which
            // sets softVegetation apart from the other two fields.
            EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_CurrentQuality")->m_MetaFlag & 0xFFF, 2048u);
            EXPECT_EQ(TypeTree::FindChildByPath(*level, "lodBias")->m_MetaFlag & 0xFFF, 2048u);
            EXPECT_EQ(TypeTree::FindChildByPath(*level, "softVegetation")->m_MetaFlag & 0xFFF, 2049u);
        }
    }
}

TEST_F(ProjectSettingsFile, BuildSettingsNameTheLevelFiles)
{
    BuildSettings* build = m_File.Load<BuildSettings>(kBuildSettingsLocalID);
    ASSERT_NE(build, nullptr);
    // Level 0 lives in "mainData", and later levels are numbered one behind their index, so index
    // 1 is "level0". An index outside 0 to 1 gives an empty string instead of failing.
    EXPECT_EQ(build->GetLevelCount(), 2);
    EXPECT_EQ(build->GetLevelPathName(0), "mainData");
    EXPECT_EQ(build->GetLevelPathName(1), "level0");
    EXPECT_EQ(build->GetLevelPathName(-1), "");
    EXPECT_EQ(build->GetLevelPathName(2), "");
    // Lookup by name ignores case: "forest" finds "Forest" at index 1. A name that is not in the
    // list gives -1.
    EXPECT_EQ(build->GetLevelIndex("forest"), 1);
    EXPECT_EQ(build->GetLevelIndex("TITLE"), 0);
    EXPECT_EQ(build->GetLevelIndex("World1"), -1);
    EXPECT_EQ(build->GetLevelName(1), "Forest");
    EXPECT_EQ(build->GetLevelName(2), "");

    // The switches sit among bools the player drops.
    EXPECT_TRUE(build->isEmbedded);
    EXPECT_TRUE(build->hasShadows);
    EXPECT_TRUE(build->isDebugBuild);
    EXPECT_FALSE(build->hasSoftShadows);
    EXPECT_FALSE(build->enableDynamicBatching);
    EXPECT_FALSE(build->usesOnMouseEvents);
    EXPECT_FALSE(build->hasOculusPlugin);
    EXPECT_EQ(build->m_Version, "4.6.5f1");
    // The number is derived from the version text, so the expected value is computed with the same
    // conversion instead of being written out.
    EXPECT_EQ(build->GetVersionNumber(), VersionStringToNumber("4.6.5f1"));
    // Hashes are looked up by class ID. A class with no stored hash, such as 5 here, answers 0.
    EXPECT_EQ(build->GetRuntimeClassHash(4), 444u);
    EXPECT_EQ(build->GetRuntimeClassHash(114), 1140u);
    EXPECT_EQ(build->GetRuntimeClassHash(5), 0u);
}

TEST_F(ProjectSettingsFile, GraphicsSettingsHoldTheirShaders)
{
    GraphicsSettings* graphics = m_File.Load<GraphicsSettings>(kGraphicsSettingsLocalID);
    ASSERT_NE(graphics, nullptr);
    ASSERT_EQ(graphics->m_AlwaysIncludedShaders.size(), 2u);
    // The fixture points the shader list at the player and quality settings objects. Only instance
    // IDs are compared, so the targets need not be shaders; what is checked is that local
    // identifiers become the right references in the right order.
    EXPECT_EQ(graphics->m_AlwaysIncludedShaders[0].GetInstanceID(), m_File.IDOf(kPlayerSettingsLocalID));
    EXPECT_EQ(graphics->m_AlwaysIncludedShaders[1].GetInstanceID(), m_File.IDOf(kQualitySettingsLocalID));
}

// The engine the tests run on started its classes: the graphics settings' start made it.
TEST(GraphicsSettings, TheClassStartMakesTheRenderManager)
{
    EXPECT_NE(GetRenderManagerPtr(), nullptr);
}

TEST(BuildSettings, WithoutLevelsOnlyTheFirstDataFileIsKnown)
{
    // This object never passes through a data file, so the first checks see the constructor's
    // defaults.
    MadeFromCode<BuildSettings> build;
    EXPECT_TRUE(build->enableDynamicBatching);
    EXPECT_FALSE(build->isEmbedded);
    EXPECT_EQ(build->m_Version, "1.6.0");
    EXPECT_EQ(build->GetVersionNumber(), VersionStringToNumber("1.6.0"));
    // Awakening is called by hand because nothing loads this object. With an empty level list,
    // index 0 still answers "mainData" so the first file can be found, while its name stays empty
    // and a lookup by name gives -1.
    build->AwakeFromLoad(kAwakeDefault);
    EXPECT_EQ(build->GetLevelPathName(0), "mainData");
    EXPECT_EQ(build->GetLevelPathName(1), "");
    EXPECT_EQ(build->GetLevelIndex("forest"), -1);
    EXPECT_EQ(build->GetLevelName(0), "");
}

TEST_F(ProjectSettingsFile, PlayerSettingsReadEveryFieldInPlace)
{
    PlayerSettings* player = m_File.Load<PlayerSettings>(kPlayerSettingsLocalID);
    ASSERT_NE(player, nullptr);
    // Older data's values are converted as they are read.
    EXPECT_EQ(player->targetIOSGraphics, 4);
    EXPECT_EQ(player->targetResolution, 6);
    // A field after each alignment and at the end shows the layout holds.
    EXPECT_EQ(player->defaultScreenOrientation, 3);
    EXPECT_EQ(player->accelerometerFrequency, 30);
    EXPECT_EQ(player->companyName, "Bramble Works");
    EXPECT_EQ(player->productName, "Forest Walk");
    // 2.5 and -1 have exact binary forms, so comparing floats for equality is sound here.
    EXPECT_EQ(player->cursorHotspot.x, 2.5f);
    EXPECT_EQ(player->cursorHotspot.y, -1.0f);
    EXPECT_EQ(player->defaultScreenWidth, 640);
    EXPECT_EQ(player->m_MobileRenderingPath, 0);
    EXPECT_EQ(player->m_ActiveColorSpace, 1);
    EXPECT_EQ(player->iosShowActivityIndicatorOnLoading, -1);
    EXPECT_FALSE(player->allowedAutorotateToPortraitUpsideDown);
    EXPECT_FALSE(player->use32BitDisplayBuffer);
    EXPECT_TRUE(player->use24BitDepthBuffer);
    EXPECT_TRUE(player->runInBackground);
    EXPECT_FALSE(player->enableHWStatistics);
    EXPECT_EQ(player->macFullscreenMode, 2);
    EXPECT_FALSE(player->m_SupportedAspectRatios.fiveFour);
    EXPECT_TRUE(player->m_SupportedAspectRatios.sixteenNine);
    EXPECT_EQ(player->iPhoneBundleIdentifier, "org.brambleton.forest");
    EXPECT_TRUE(player->metroEnableLowLatencyPresentationAPI);
}

TEST(PlayerSettings, OldValuesAreConvertedByEveryTransfer)
{
    struct Case
    {
        int32_t targetIOSGraphics, targetResolution;
        int32_t expectedGraphics, expectedResolution;
    };
    // The first row converts both fields: 9000 becomes 4 and 1 becomes 6. In the second, only the
    // resolution changes, from 2 to 0. The last two rows must come through unchanged, which shows
    // that current values such as graphics 4 are not converted again.
    const Case cases[] = {{9000, 1, 4, 6}, {2, 2, 2, 0}, {-1, 3, -1, 3}, {4, 0, 4, 0}};
    for (const Case& c : cases)
    {
        MadeFromCode<PlayerSettings> source;
        MadeFromCode<PlayerSettings> copy;
        // The old values are put straight into the fields, so whatever conversion the copy shows
        // must have happened during the write and read below.
        source->targetIOSGraphics = c.targetIOSGraphics;
        source->targetResolution = c.targetResolution;
        DynamicArray<uint8_t> bytes(kMemTempAlloc);
        WriteObjectToMemory(*source.object, bytes, 0);
        ReadObjectFromMemory(*copy.object, bytes, 0);
        EXPECT_EQ(copy->targetIOSGraphics, c.expectedGraphics) << c.targetIOSGraphics;
        EXPECT_EQ(copy->targetResolution, c.expectedResolution) << c.targetResolution;
    }
}

TEST(PlayerSettings, ChecksAndAnswers)
{
    MadeFromCode<PlayerSettings> player;
    // Values beyond either end are pulled to the nearest bound: a rendering path of 5 becomes 2
    // and -1 becomes 0, and a colour space of -3 becomes 0.
    player->m_RenderingPath = 5;
    player->m_ActiveColorSpace = -3;
    player->CheckConsistency();
    EXPECT_EQ(player->m_RenderingPath, 2);
    EXPECT_EQ(player->m_ActiveColorSpace, 0);
    player->m_RenderingPath = -1;
    player->CheckConsistency();
    EXPECT_EQ(player->m_RenderingPath, 0);

    // The two switches are given opposite values so that a mix-up between orientations shows: 0
    // answers from portrait and 3 from landscape left.
    player->allowedAutorotateToPortrait = false;
    player->allowedAutorotateToLandscapeLeft = true;
    EXPECT_FALSE(player->GetAutorotationAllowed(0));
    EXPECT_TRUE(player->GetAutorotationAllowed(3));
    {
        // The capture lives only in this block, around the one call meant to log. Index 4 is the
        // first past the end; it answers false and reports an error.
        ConsoleCapture console;
        EXPECT_FALSE(player->GetAutorotationAllowed(4));
        EXPECT_NE(console.Text().find("orientation out of range"), std::string::npos);
    }

    player->m_ActiveColorSpace = 1;
    // The capabilities are shared by the whole process, so the old flag is saved and put back at
    // the end. The checks between use EXPECT, which carries on after a failure, so the restoring
    // line is still reached.
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool linear = caps.hasSRGBReadWrite;
    caps.hasSRGBReadWrite = false;
    // Linear colour (1) was asked for, but without sRGB reads and writes the answer falls back to
    // 0. The setting itself stays at 1, as the next check shows once the capability is on.
    EXPECT_EQ(player->GetValidatedColorSpace(), 0);
    caps.hasSRGBReadWrite = true;
    EXPECT_EQ(player->GetValidatedColorSpace(), 1);
    caps.hasSRGBReadWrite = linear;
}

TEST(QualitySettings, ThePreferenceSelectsTheLevelWithinTheList)
{
    struct Case
    {
        bool stored;
        int preference;
        int expected;
    };
    // The fixture stores level 1 of three.
    const Case cases[] = {{true, 9, 2}, {true, -4, 0}, {true, 0, 0}, {false, 0, 1}};
    for (const Case& c : cases)
    {
        // Locals are destroyed in reverse order: the file and its objects first, then the
        // preference, then the globals are restored. The recorder therefore has to come first.
        RecordedQualityApply applied;
        std::unique_ptr<StoredQualityPreference> preference;
        if (c.stored)
            preference = std::make_unique<StoredQualityPreference>(c.preference);
        // A new file is written for each case because the preference takes effect while loading;
        // an object already in memory would keep the level picked for the previous case.
        WrittenDataFile file(LoadSettingsFixture("ProjectSettings.json"), "mainData");
        QualitySettings* quality = file.Load<QualitySettings>(kQualitySettingsLocalID);
        ASSERT_NE(quality, nullptr);
        ASSERT_EQ(quality->GetLevelCount(), 3);
        EXPECT_EQ(quality->GetCurrentIndex(), c.expected) << c.preference;
        // Loading applied the selected level; the stripped LOD level wins over a lower one.
        const QualitySetting& level = quality->GetCurrent();
        EXPECT_EQ(applied.Aniso(), level.anisotropicTextures);
        EXPECT_EQ(applied.TextureLimit(), level.textureQuality);
        EXPECT_EQ(GetLODGroupManager().GetLODBias(), level.lodBias);
        EXPECT_EQ(GetLODGroupManager().GetMaximumLODLevel(), 2);
    }
}

TEST(QualitySettings, ResetGivesTheBuiltInLevels)
{
    MadeFromCode<QualitySettings> quality;
    quality->Reset();
    ASSERT_EQ(quality->GetLevelCount(), 6);
    const char* const names[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(quality->m_QualitySettings[index].name, names[index]);
    // The current level is a position in the list, so the order of the names matters: 3 is "Good",
    // whose shadow distance is the 40 checked next.
    EXPECT_EQ(quality->GetCurrentIndex(), 3);
    EXPECT_EQ(quality->GetCurrentShadowDistance(), 40.0f);
    EXPECT_EQ(quality->m_QualitySettings[5].shadowCascades, 4);
    EXPECT_EQ(quality->m_QualitySettings[4].antiAliasing, 2);
    EXPECT_EQ(quality->m_QualitySettings[0].particleRaycastBudget, 4);
}

TEST(QualitySettings, ConsistencyCheckClampsEveryLevel)
{
    MadeFromCode<QualitySettings> quality;
    // An empty list with a current index of 4 is repaired in two ways: one level named "Good" is
    // added, and the index is brought down to 0, the only valid position.
    quality->m_QualitySettings.clear();
    quality->m_CurrentQuality = 4;
    quality->CheckConsistency();
    ASSERT_EQ(quality->GetLevelCount(), 1);
    EXPECT_EQ(quality->m_QualitySettings[0].name, "Good");
    EXPECT_EQ(quality->GetCurrentIndex(), 0);

    struct Case
    {
        int cascades, antiAliasing, blendWeights;
        int expectedCascades, expectedAntiAliasing, expectedBlendWeights;
    };
    // Each value drops to the nearest allowed one below it. Cascades allow 1, 2 and 4, so 3 gives
    // 2 and 9 gives 4; antialiasing allows 0, 2, 4 and 8, so 1 gives 0 and 6 gives 4; blend
    // weights allow 1, 2 and 4. Zero cascades or weights rise to 1.
    const Case cases[] = {{3, 3, 3, 2, 2, 2}, {9, 6, 0, 4, 4, 1}, {0, 16, 7, 1, 8, 4}, {2, 1, 4, 2, 0, 4}};
    for (const Case& c : cases)
    {
        // This reference is read again after the check, so the check must correct the level in
        // place and not reallocate a list that already has an entry.
        QualitySetting& level = quality->m_QualitySettings[0];
        level.shadowCascades = c.cascades;
        level.antiAliasing = c.antiAliasing;
        level.blendWeights = c.blendWeights;
        // Set again in every round, because the previous check has already corrected them. The
        // results are the nearest bounds: -1 gives 0, 7 gives 2, 11 gives 10 and -2 gives 0.
        level.lodBias = -1.0f;
        level.shadows = 7;
        level.textureQuality = 11;
        level.maximumLODLevel = -2;
        quality->CheckConsistency();
        EXPECT_EQ(level.shadowCascades, c.expectedCascades) << c.cascades;
        EXPECT_EQ(level.antiAliasing, c.expectedAntiAliasing) << c.antiAliasing;
        EXPECT_EQ(level.blendWeights, c.expectedBlendWeights) << c.blendWeights;
        EXPECT_EQ(level.lodBias, 0.0f);
        EXPECT_EQ(level.shadows, 2);
        EXPECT_EQ(level.textureQuality, 10);
        EXPECT_EQ(level.maximumLODLevel, 0);
    }
}

TEST(HostSettings, TheHostReadsTheLoadedSettings)
{
    // The slots are shared with the rest of the test program. Their contents are kept so they can
    // be put back after the inner block, when the file has destroyed the settings the slots held
    // meanwhile.
    Object* const previousPlayer = GetManagerFromContext(kPlayerSettingsSlot);
    Object* const previousQuality = GetManagerFromContext(kQualitySettingsSlot);
    SetManagerInContext(kPlayerSettingsSlot, nullptr);
    SetManagerInContext(kQualitySettingsSlot, nullptr);
    {
        EngineHostInterface host;
        // With both slots empty the host still answers, using fallbacks: no antialiasing and a
        // 32-bit display buffer.
        EXPECT_EQ(host.DarevHostAntiAliasingLevel(), 0);
        EXPECT_TRUE(host.DarevHostUse32bitDisplayBuffer());
        WrittenDataFile file(LoadSettingsFixture("ProjectSettings.json"), "mainData");
        SetManagerInContext(kPlayerSettingsSlot, file.Load<PlayerSettings>(kPlayerSettingsLocalID));
        SetManagerInContext(kQualitySettingsSlot, file.Load<QualitySettings>(kQualitySettingsLocalID));
        // The stored 9000 is Metal (4).
        EXPECT_TRUE(host.DarevHostIsRenderingAPIAllowed(4));
        EXPECT_EQ(host.DarevHostAccelerometerFrequency(), 30);
        // The same host object gave true and 0 before the slots were filled. The changed answers
        // show that it looks the settings up on each call instead of keeping them from its
        // construction.
        EXPECT_FALSE(host.DarevHostUse32bitDisplayBuffer());
        EXPECT_EQ(host.DarevHostAntiAliasingLevel(), 2);
    }
    SetManagerInContext(kPlayerSettingsSlot, previousPlayer);
    SetManagerInContext(kQualitySettingsSlot, previousQuality);
}
}
