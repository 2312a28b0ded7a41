/*
 * Gives each kit test a known engine state and puts it back afterwards. SetUp starts recording
 * console lines, redirects the player preferences and notes which meshes and materials already
 * exist; TearDown destroys whatever was added since and restores the preferences folder. The
 * recorded lines and the folder name are file-level statics because the installed callbacks have
 * no access to the fixture, so only one test may run at a time in a process.
 */
#include "Tests/Kits/BoneAnimation/BoneAnimationTestSupport.h"

#include <algorithm>
#include <unistd.h>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/materials/Material.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Tests/Support/KitTestEnvironment.h"

using namespace ZiruvoZedez;

namespace BoneAnimationTests
{
namespace
{
std::vector<ConsoleLine> s_BoneConsole;
std::string s_PrefsFolder;

void RecordBoneConsole(const std::string& message, std::string&, std::string&, int, std::string&, int&, LogMode mode,
                       int)
{
    // Errors are tested before warnings, so a mode with both bits is recorded as 'E'; a mode with
    // none of these bits becomes 'I'.
    char level = (mode & 0x100) != 0 || (mode & kLogError) != 0 ? 'E' : (mode & kLogWarning) != 0 ? 'W' : 'I';
    s_BoneConsole.push_back({level, message});
}


// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so nothing here deletes it.
testing::Environment* const gBoneAnimationEnvironment =
    testing::AddGlobalTestEnvironment(new KitTestEnvironment(kBoneAnimationAssemblyName, false));

PlayerPrefsFolderFunction s_PreviousPrefsFolder = nullptr;
}

ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

std::string UTF8(const ScriptString* text)
{
    // A null string gets a text of its own, so a comparison can tell it from an empty one.
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string("<none>");
}

void BoneAnimationTest::SetUp()
{
    s_BoneConsole.clear();
    SetStackTraceHook(&RecordBoneConsole);
    // Preferences in a folder of this test's own, empty at the start.
    m_PrefsFolder = std::filesystem::temp_directory_path() /
                    ("boneanimation-prefs-" + std::to_string(getpid()) + "-" +
                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // The process id in the path keeps two processes running the same test apart.
    std::filesystem::create_directories(m_PrefsFolder);
    s_PrefsFolder = m_PrefsFolder.string();
    s_PreviousPrefsFolder = GetPlayerPrefsFolderFunction();
    // This has to precede DeleteAll, which would otherwise clear the preferences in the previous
    // folder.
    SetPlayerPrefsFolderFunction([] { return s_PrefsFolder; });
    ::PlayerPrefs::DeleteAll();
    for (ClassID kind : {::Mesh::kClassID, Darev::Material::kClassID})
        FindObjectsOfClassID(kind, &m_EngineAssetsBefore, false);
    // TearDown looks the IDs up with binary_search, which needs them sorted.
    std::sort(m_EngineAssetsBefore.begin(), m_EngineAssetsBefore.end());
}

void BoneAnimationTest::TearDown()
{
    // Characters make their meshes and material copies as assets, which outlive the objects.
    for (ClassID kind : {::Mesh::kClassID, Darev::Material::kClassID})
    {
        std::vector<InstanceID> assets;
        FindObjectsOfClassID(kind, &assets, false);
        for (InstanceID asset : assets)
            if (!std::binary_search(m_EngineAssetsBefore.begin(), m_EngineAssetsBefore.end(), asset))
                DestroyObjectByInstanceID(asset);
    }
    m_EngineAssetsBefore.clear();
    for (RevazErevav::ScriptableObject* made : m_Assets)
        RevazErevav::Object::DestroyImmediate(made);
    m_Assets.clear();
    ::PlayerPrefs::DeleteAll();
    // The folder is switched back only after DeleteAll, so the wipe stays within the test's
    // folder.
    SetPlayerPrefsFolderFunction(s_PreviousPrefsFolder);
    // With an error code remove_all reports a file system failure instead of throwing, so a
    // leftover folder does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(m_PrefsFolder, ignored);
    SetStackTraceHook(nullptr);
    s_BoneConsole.clear();
}

TextureAtlas* BoneAnimationTest::NewAtlas(std::initializer_list<AtlasTexture> textures)
{
    auto* atlas = NewAsset<TextureAtlas>();
    atlas->textureGUIDs = NewBoneList<ScriptString*>();
    atlas->textureSizes = NewBoneList<RevazErevav::Vector2>();
    atlas->uvs = NewBoneList<RevazErevav::Rect>();
    atlas->defaultPivotOffsets = NewBoneList<RevazErevav::Vector2>();
    atlas->textureNames = NewBoneList<ScriptString*>();
    // The five lists run in parallel: entry i of each describes texture i, so every texture adds
    // exactly one entry to each.
    for (const AtlasTexture& texture : textures)
    {
        atlas->textureGUIDs->Add(Text(texture.guid));
        atlas->textureSizes->Add(texture.size);
        atlas->uvs->Add(texture.uv);
        atlas->defaultPivotOffsets->Add(RevazErevav::Vector2(0.0f, 0.0f));
        atlas->textureNames->Add(Text(texture.guid));
    }
    return atlas;
}

std::vector<ConsoleLine> BoneAnimationTest::Console(char level) const
{
    std::vector<ConsoleLine> lines;
    for (const ConsoleLine& line : s_BoneConsole)
        if (line.level == level)
            lines.push_back(line);
    return lines;
}
}
