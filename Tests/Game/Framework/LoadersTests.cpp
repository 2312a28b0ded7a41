// Loaders: the local family on the test clock, the web loader against the loopback server with
// its cache files in a temporary caches folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FailLoader.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LoadResult.h"
#include "Game/Framework/Loader.h"
#include "Game/Framework/LocalAssetLoader.h"
#include "Game/Framework/ResourceLoader.h"
#include "Game/Framework/WWWLoader.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/ResourceManager.h"
#include "ScriptEngine/Mesh.h"
#include "Tests/Game/Framework/ScreensFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
namespace
{
using Corvane::LoaderTypeOf;
using Corvane::LoadResult;

// Runs loaders and checks what they report: the loader's own events, where a test observes them,
// and the callback passed to LoadObject, both written to one shared list. The web loader fetches
// from a loopback server that the fixture gives a text route and a binary route, while the other
// loaders work without it, the resource loader from a table set up in its test. LoadDone() waits
// for the callback's entry, so the list has to be emptied before a further load is waited for.
std::vector<std::string> g_LoaderEvents;

// Adds the time to each entry, so a test can compare only the beginning of these strings.
void Observe(Corvane::Loader* loader)
{
    loader->add_LoadSucceeded(CvCallback::Make(+[](const CvCallback&, Corvane::Loader*) {
        g_LoaderEvents.push_back("succeeded " + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), ""));
    }));
    loader->add_LoadFailed(CvCallback::Make(+[](const CvCallback&, Corvane::Loader*) {
        g_LoaderEvents.push_back("failed " + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), ""));
    }));
}

// Makes a new callback at each call, so two loads in one test have separate callbacks that write
// the same kind of entry.
CvCallback* ResultRecorder()
{
    return CvCallback::Make(+[](const CvCallback&, LoadResult* result) {
        g_LoaderEvents.push_back(std::string("result ") + (result->didLoadSuccessfully ? "true" : "false"));
    });
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are; a file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LoaderTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        g_LoaderEvents.clear();
        LoopbackResponse text;
        text.body = "hello";
        m_Server.Route("GET", "/text", text);
        LoopbackResponse binary;
        // The length is given because the body begins with a zero byte: without the 4 the string
        // would end there and be empty.
        binary.body = std::string("\x00\x01\xFF\x00", 4);
        m_Server.Route("GET", "/binary", binary);
        Frames(2);
    }
    void TearDown() override
    {
        ScreensTest::TearDown();
        g_LoaderEvents.clear();
    }

    // Looks at the last entry only: an event of the loader may come earlier, but a load counts as
    // done when its result is in.
    bool LoadDone() { return !g_LoaderEvents.empty() && g_LoaderEvents.back().rfind("result", 0) == 0; }
};
}

TEST_F(LoaderTest, ACachedLoadComesFromTheFileAndKeepsItsHostObject)
{
    const std::string cache = CachesFolder() + "/greeting.txt";
    auto* loader = ScriptNew<Corvane::WWWLoader>(LoaderTypeOf<ScriptString>(), Framework::Text(m_Server.Url("/text")),
                                                 Framework::Text(cache), true);
    loader->LoadObject(ResultRecorder());
    ASSERT_TRUE(FramesUntil([&] { return LoadDone(); }));
    EXPECT_EQ(Framework::Utf8(static_cast<ScriptString*>(loader->get_loadedObject())), "hello");
    EXPECT_EQ(ReadFile(cache), "hello");
    // A network load lets its host go at the end.
    Frame();
    EXPECT_EQ(RevazErevav::GameObject::Find(Framework::Text("Loader-String")), nullptr);

    // The old result would satisfy LoadDone() before the second load had run.
    g_LoaderEvents.clear();
    loader->LoadObject(ResultRecorder());
    ASSERT_TRUE(FramesUntil([&] { return LoadDone(); }));
    Frame();
    EXPECT_EQ(g_LoaderEvents, (std::vector<std::string>{"result true"}));
    // Still the one request of the first load, so the second answer came from the file.
    EXPECT_EQ(m_Server.Requests().size(), 1u);
    EXPECT_FALSE(loader->get_isError());
    EXPECT_NE(RevazErevav::GameObject::Find(Framework::Text("Loader-String")), nullptr);
    EXPECT_EQ(Framework::Utf8(loader->ToString()), "Corvane.WWWLoader`1[url='" + m_Server.Url("/text") +
                                                       "', cacheFile='" + cache + "']");
}

TEST_F(LoaderTest, ACacheFileOutsideTheCachesFolderIsRefusedAndTheLoadGoesOverTheNetwork)
{
    // The second path begins with the caches folder and leaves it through the parent step, so
    // comparing beginnings alone would let it pass.
    for (const std::string& outside : {m_Folder / "elsewhere.txt", CachesFolder() + "/../escaped.txt"})
    {
        g_LoaderEvents.clear();
        auto* loader = ScriptNew<Corvane::WWWLoader>(LoaderTypeOf<ScriptString>(), Framework::Text(m_Server.Url("/text")),
                                                     Framework::Text(outside), true);
        ConsoleCapture console;
        loader->LoadObject(ResultRecorder());
        ASSERT_TRUE(FramesUntil([&] { return LoadDone(); }));
        EXPECT_EQ(g_LoaderEvents, (std::vector<std::string>{"result true"}));
        EXPECT_NE(console.Text().find("::LoadObject cache file '" + outside + "' is outside the caches folder"),
                  std::string::npos)
            << console.Text();
        // The load succeeded over the network, yet nothing was written at the refused path.
        EXPECT_FALSE(std::filesystem::exists(outside)) << outside;
    }
}

TEST_F(LoaderTest, TheWebLoaderReadsByTypeAndFailsForATypeWithoutAHandler)
{
    auto* bytes = ScriptNew<Corvane::WWWLoader>(LoaderTypeOf<ScriptArrayOf<uint8_t>>(),
                                                Framework::Text(m_Server.Url("/binary")));
    Observe(bytes);
    bytes->LoadObject(ResultRecorder());
    ASSERT_TRUE(FramesUntil([&] { return LoadDone(); }));
    auto* body = ScriptArrayCastTo<uint8_t>(bytes->get_loadedObject());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(std::string(body->begin(), body->end()), std::string("\x00\x01\xFF\x00", 4));

    g_LoaderEvents.clear();
    // The address answers normally; the load fails because nothing can turn the body into a mesh.
    auto* mesh = ScriptNew<Corvane::WWWLoader>(ScriptClassOf<RevazErevav::Mesh>(), Framework::Text(m_Server.Url("/text")));
    Observe(mesh);
    ConsoleCapture console;
    mesh->LoadObject(ResultRecorder());
    ASSERT_TRUE(FramesUntil([&] { return LoadDone(); }));
    EXPECT_NE(console.Text().find("] Corvane.WWWLoader`1::ReadWWW no handler for object type 'RevazErevav.Mesh'"),
              std::string::npos)
        << console.Text();
    EXPECT_TRUE(mesh->get_isError());
    EXPECT_EQ(g_LoaderEvents.back(), "result false");
    // The loader's own event is written before the callback's result.
    EXPECT_EQ(g_LoaderEvents.front().rfind("failed", 0), 0u);
}

TEST_F(LoaderTest, LocalLoadersReportAfterTheFrameAndTheirWaitAndAFailureDoesNotStick)
{
    auto* fail = ScriptNew<Corvane::FailLoader>(LoaderTypeOf<ScriptString>(), 2.0f);
    Observe(fail);
    const float start = RevazErevav::Time::get_time();
    fail->LoadObject(ResultRecorder());
    // The host object is there as soon as LoadObject returns, and it is gone a frame after the
    // failure.
    EXPECT_NE(RevazErevav::GameObject::Find(Framework::Text("Loader-String")), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return LoadDone(); }, 40));
    EXPECT_GE(RevazErevav::Time::get_time(), start + 2.0f);
    // Two frames of an eighth of a second are allowed past the wait of 2 seconds.
    EXPECT_LT(RevazErevav::Time::get_time(), start + 2.0f + 0.25f);
    EXPECT_TRUE(fail->get_isError());
    Frame();
    EXPECT_EQ(RevazErevav::GameObject::Find(Framework::Text("Loader-String")), nullptr);

    // Absent asset: failure; then present: success no earlier than the end of the frame, and
    // the earlier failure no longer reads as an error.
    g_LoaderEvents.clear();
    auto* local = ScriptNew<Corvane::LocalAssetLoader>(LoaderTypeOf<ScriptString>(), nullptr);
    local->LoadObject(ResultRecorder());
    ASSERT_TRUE(FramesUntil([&] { return LoadDone(); }, 5));
    EXPECT_TRUE(local->get_isError());
    // Set on the same loader, so its earlier failure is still there for the next load to clear.
    local->loadedObject = Framework::Text("asset");
    g_LoaderEvents.clear();
    local->LoadObject(ResultRecorder());
    // Even with the asset at hand, the callback is held back until the frame runs.
    EXPECT_TRUE(g_LoaderEvents.empty());
    Frame();
    EXPECT_EQ(g_LoaderEvents, (std::vector<std::string>{"result true"}));
    EXPECT_FALSE(local->get_isError());
}

TEST_F(LoaderTest, ASecondLoadHonoursThePendingCallbackAtOnce)
{
    auto* local = ScriptNew<Corvane::LocalAssetLoader>(LoaderTypeOf<ScriptString>(), Framework::Text("asset"));
    ConsoleCapture console;
    local->LoadObject(ResultRecorder());
    local->LoadObject(ResultRecorder());
    // Only one callback has been answered so far, inside the second LoadObject; the other is
    // answered within the next frames, making 2.
    EXPECT_EQ(g_LoaderEvents, (std::vector<std::string>{"result true"}));
    EXPECT_NE(console.Text().find("FOUND ZOMBIE CALLBACK"), std::string::npos);
    Frames(2);
    EXPECT_EQ(g_LoaderEvents.size(), 2u);
}

// Resources come from a table listing objects made by the test; it is the running resource
// manager while the test runs.
TEST_F(LoaderTest, AResourceLoaderAnswersThePrefabOrItsComponentAndWarnsForAMissingPath)
{
    ::Object* previous = GetManagerFromContext(kResourceManagerSlot);
    ResourceManager* table = CreateObjectOfType<ResourceManager>();
    // Has to be in place before a loader runs, as the paths are looked up in the running manager.
    SetManagerInContext(kResourceManagerSlot, table);
    auto* prefab = ScriptNew<RevazErevav::GameObject>(Framework::Text("Coin"));
    // Stored in lower case while the loaders ask for Items/Coin: the lookup does not depend on
    // case.
    table->AddResource("items/coin", prefab->GetInstanceID());

    auto* whole = ScriptNew<Corvane::ResourceLoader>(ScriptClassOf<RevazErevav::GameObject>(), Framework::Text("Items/Coin"));
    auto* transform = ScriptNew<Corvane::ResourceLoader>(ScriptClassOf<RevazErevav::Component>(), Framework::Text("Items/Coin"));
    auto* missing = ScriptNew<Corvane::ResourceLoader>(ScriptClassOf<RevazErevav::GameObject>(), Framework::Text("Items/None"));
    ConsoleCapture console;
    for (Corvane::ResourceLoader* loader : {whole, transform, missing})
        loader->LoadObject(ResultRecorder());
    Frame();
    // The checks in this test have to stay EXPECT: a failed ASSERT returns at once, and the former
    // manager would not be put back.
    EXPECT_EQ(g_LoaderEvents, (std::vector<std::string>{"result true", "result true", "result false"}));
    EXPECT_EQ(whole->get_loadedObject(), prefab);
    // Asked for a component, the loader answers with one from the prefab, which was given nothing
    // beyond its transform.
    EXPECT_EQ(transform->get_loadedObject(), prefab->get_transform());
    EXPECT_NE(console.Text().find("] Corvane.ResourceLoader`1::LoadObject unable to load resource of type "
                                  "RevazErevav.GameObject, from path 'Items/None'"),
              std::string::npos)
        << console.Text();
    // A prefab object is left alone when the loader gives it up.
    whole->DestroyLoadedObject();
    EXPECT_TRUE(Framework::IsAlive(prefab));
    // The former manager returns first, so the context never points at a destroyed table.
    SetManagerInContext(kResourceManagerSlot, previous);
    DestroySingleObject(table);
}

}
