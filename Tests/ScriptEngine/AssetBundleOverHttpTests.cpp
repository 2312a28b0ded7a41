// An asset bundle fetched from a web server end to end: the engine's request over the host's
// connection and libcurl, the archive decoded on its own thread as the bytes arrive, the bundle
// opened from the download, and its assets and script components loaded by name and type.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Classes/Darev/WWWConnection.h"
#include "Platform/UrlConnection/UrlConnection.h"
#include "Runtime/assetbundles/AssetBundleLoading.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/WWW.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/WebArchiveRequests.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/serialize/WebArchiveDownload.h"
#include "Tests/Runtime/assetbundles/AssetBundleFixtures.h"
#include "Tests/ScriptEngine/CoreTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/RecordingHostInterface.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tools/WebArchiveWriter/WebArchiveBuilder.h"

namespace asset_bundle_over_http_tests
{
using namespace asset_bundle_fixtures;

constexpr int kHeroGameObjectID = 7;

// A fixture description with its named assets made text assets, a class this program has.
Json WithTextAssets(Json description)
{
    for (Json& type : description["types"])
        if (type["class"] == "TestNamedAsset")
            type = SceneFileDescription::TextAssetLayout();
    for (Json& object : description["objects"])
        if (object["class"] == "TestNamedAsset")
        {
            object["class"] = "TextAsset";
            object["fields"]["m_Script"] = "";
            object["fields"]["m_PathName"] = "";
        }
    return description;
}

// The bundle file of the fixtures plus "hero_go": a game object with a transform and a
// Tests.TestMover script component, preloaded with its entry.
Json BundleWithScriptedGameObject()
{
    Json description = WithTextAssets(BundleDescription(true));
    namespace Scene = SceneFileDescription;
    Json& types = description["types"];
    types.push_back(Scene::GameObjectLayout());
    types.push_back(Scene::TransformLayout());
    types.push_back(Scene::ScriptAssetLayout());
    types.push_back(Scene::ScriptComponentLayout("TestMover", Json::array({{{"name", "lastHit"}, {"type", "int"}}})));

    Json& objects = description["objects"];
    objects.push_back(Scene::GameObjectObject(kHeroGameObjectID, "hero_go",
                                              {Scene::ComponentEntry(4, 8), Scene::ComponentEntry(114, 9)}));
    objects.push_back(Scene::TransformObject(8, kHeroGameObjectID, {}, 0));
    objects.push_back(Scene::BehaviourObject(9, "TestMover", kHeroGameObjectID, 10, {{"lastHit", 12}}));
    objects.push_back(Scene::ScriptAssetObject(10, "TestMover", "Tests"));

    // The bundle (local id 1, the last object of the fixture) preloads the game object's parts.
    for (Json& object : objects)
    {
        if (object["localID"] != 1)
            continue;
        Json& fields = object["fields"];
        for (int part : {kHeroGameObjectID, 8, 9, 10})
            fields["m_PreloadTable"].push_back(Reference(part));
        fields["m_Container"].push_back(Json{{"first", "hero_go"}, {"second", Info(3, 4, kHeroGameObjectID)}});
    }
    return description;
}

// "CAB-test" and a plain second file, placed by the archive builder.
std::vector<WebArchiveTools::ContainedFile> ArchiveFiles()
{
    std::vector<uint8_t> bundleFile;
    std::vector<uint8_t> plainFile;
    std::string error;
    EXPECT_TRUE(SerializedTools::BuildSerializedFile(BundleWithScriptedGameObject(), bundleFile, error)) << error;
    EXPECT_TRUE(SerializedTools::BuildSerializedFile(WithTextAssets(BundleDescription(false)), plainFile, error))
        << error;
    return {{"CAB-test", bundleFile}, {"CAB-more", plainFile}};
}

size_t ObjectsLoadedFrom(const std::string& path)
{
    std::set<InstanceID> loaded;
    GetPersistentManager().CollectLoadedObjectsOfFile(path, loaded);
    return loaded.size();
}

class AssetBundleOverHttp : public testing::Test
{
protected:
    AssetBundleOverHttp() : m_PreviousCallbacks(GetDarevHostCallbacks())
    {
        DarevHostCallbacks callbacks = m_PreviousCallbacks;
        InstallWWWConnectionCallbacks(callbacks);
        SetDarevHostCallbacks(callbacks);
    }

    ~AssetBundleOverHttp() override
    {
        for (WWW* request : m_Requests)
            WWW::Release(request);
        SetDarevHostCallbacks(m_PreviousCallbacks);
    }

    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning()) << server.StartError();
        files = ArchiveFiles();
        for (bool compressed : {true, false})
        {
            WebArchiveTools::ArchiveFields fields;
            fields.compressed = compressed;
            std::vector<uint8_t> archive;
            std::string error;
            ASSERT_TRUE(WebArchiveTools::BuildWebArchive(fields, files, archive, error)) << error;
            LoopbackResponse response;
            response.body.assign(archive.begin(), archive.end());
            server.Route("GET", compressed ? "/b.darev3d" : "/stored.darev3d", response);
        }
    }

    // The request pumped as the host and the player loop would, until its archive is decoded.
    WWW* Fetch(const std::string& path, uint32_t crc)
    {
        WWW* request = CreateWWW(server.Url(path).c_str(), nullptr, 0, {}, false, false, 0, crc);
        m_Requests.push_back(request);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!WWW::IsDone(request) && std::chrono::steady_clock::now() < deadline)
        {
            PumpUrlConnections(5);
            WebArchiveDownload::UpdateAll();
        }
        EXPECT_TRUE(WWW::IsDone(request)) << path;
        return request;
    }

    DarevHostCallbacks m_PreviousCallbacks;
    RecordingHostInterface engine;
    LoopbackHttpServer server;
    std::vector<WebArchiveTools::ContainedFile> files;
    std::vector<WWW*> m_Requests;
};
TEST_F(AssetBundleOverHttp, BundleLoadsAssetsAndScriptComponentsByNameAndType)
{
    ConsoleCapture console;
    WWW* request = Fetch("/b.darev3d", WebArchiveTools::ComputeArchiveCrc(files));
    ASSERT_EQ(request->GetError(), nullptr) << request->GetError();
    AssetBundle* bundle = GetAssetBundleFromRequest(request);
    ASSERT_NE(bundle, nullptr) << console.Text();

    ScriptingClassPtr objectClass = ScriptingFindClass("", "RevazErevav", "Object");
    ScriptingClassPtr moverClass = ScriptingFindClass(kGameAssemblyName, "Tests", "TestMover");
    ASSERT_NE(objectClass, nullptr);
    ASSERT_NE(moverClass, nullptr);

    // The lower-cased name finds "hero" with its two preloads.
    Object* hero = LoadNamedAsset(*bundle, "Hero", objectClass);
    ASSERT_NE(hero, nullptr) << console.Text();
    EXPECT_STREQ(hero->GetName(), "hero");
    EXPECT_EQ(ObjectsLoadedFrom("CAB-test"), 4u) << "bundle, hero and its two preloads";

    // A script type on a game object's entry gives the component, read with its fields.
    Object* mover = LoadNamedAsset(*bundle, "hero_go", moverClass);
    ASSERT_NE(mover, nullptr) << console.Text();
    auto* behaviour = dynamic_cast<ScriptBehaviour*>(mover);
    ASSERT_NE(behaviour, nullptr);
    auto* instance = static_cast<Tests::TestMover*>(behaviour->GetInstance());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->lastHit, 12);
    EXPECT_EQ(ScriptRuntime::StringToUTF8(instance->get_gameObject()->get_name()), "hero_go");

    // The stored archive holds the same files: refused while this bundle lives.
    WWW* twin = Fetch("/stored.darev3d", 0);
    console.Clear();
    EXPECT_EQ(GetAssetBundleFromRequest(twin), nullptr);
    EXPECT_NE(console.Text().find("The asset bundle '" + server.Url("/stored.darev3d") +
                                  "' can't be loaded because another asset bundle with the same files are already "
                                  "loaded"),
              std::string::npos)
        << console.Text();

    UnloadAssetBundle(*bundle, true);
    EXPECT_EQ(ObjectsLoadedFrom("CAB-test"), 0u);
    EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-test"));
}

// A second unload of a bundle without files is reported (AssetBundleLoadingTests); unloading
// destroys the bundle object itself, so here the stored archive's bundle goes once.
TEST_F(AssetBundleOverHttp, WrongCrcGivesNoBundleAndUnloadingKeepsNoFileOpen)
{
    ConsoleCapture console;
    WWW* mismatched = Fetch("/b.darev3d", 0x1234abcd);
    const std::string crcText = "CRC Mismatch. Provided 1234abcd, calculated";
    ASSERT_NE(mismatched->GetError(), nullptr);
    EXPECT_EQ(std::string(mismatched->GetError()).find(crcText), 0u) << mismatched->GetError();
    EXPECT_EQ(GetAssetBundleFromRequest(mismatched), nullptr);

    WWW* request = Fetch("/stored.darev3d", 0);
    AssetBundle* bundle = GetAssetBundleFromRequest(request);
    ASSERT_NE(bundle, nullptr) << console.Text();
    const InstanceID bundleID = bundle->GetInstanceID();
    UnloadAssetBundle(*bundle, false);
    EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-test"));
    EXPECT_FALSE(GetPersistentManager().IsFileOpen("CAB-more"));
    EXPECT_EQ(FindObjectInMap(bundleID), nullptr);
}
} // namespace asset_bundle_over_http_tests
