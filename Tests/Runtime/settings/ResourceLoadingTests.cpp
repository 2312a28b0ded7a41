// Loading a resource by path and script type through the resource manager: the first entry
// under the path whose script object is of the type, a component of a listed game object,
// and the listed object's dependencies loaded with it.
#include <gtest/gtest.h>

#include <string>

#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/serialize/ResourceManager.h"
#include "Runtime/settings/ResourceScripting.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/settings/ResourcesFixtureIDs.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"

namespace ResourceLoadingTests
{
namespace
{
using namespace ResourcesFixtureIDs;

template <class T>
ScriptingObjectPtr TypeOf()
{
    return ScriptingClassGetSystemType(ScriptClassOf<T>());
}

class ResourceLoading : public testing::Test
{
protected:
    ResourceLoading() : m_File(LoadSettingsFixture("Resources.json"), "resources.assets") {}

    void SetUp() override
    {
        BridgeTests::SetUpScripting();
        m_Resources = m_File.Load<ResourceManager>(kManagerLocalID);
        ASSERT_NE(m_Resources, nullptr);
    }

    Object* Loaded(LocalIdentifierInFile localID) const { return FindObjectInMap(m_File.IDOf(localID)); }
    ScriptingObjectPtr Load(ScriptingObjectPtr type, const std::string& path) const
    {
        return LoadResourceOfType(*m_Resources, type, path);
    }

    WrittenDataFile m_File;
    ResourceManager* m_Resources = nullptr;
};
}

TEST_F(ResourceLoading, TheFirstEntryOfTheAskedTypeWins)
{
    // Under one path: an asset seen by scripts as an Object, then a texture.
    ScriptingObjectPtr texture = Load(TypeOf<RevazErevav::Texture>(), "Textures/Grass");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(ScriptingObjectToEngineObject(texture), Loaded(kGrassTextureLocalID));
    ScriptingObjectPtr any = Load(TypeOf<RevazErevav::Object>(), "textures/grass");
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(ScriptingObjectToEngineObject(any), Loaded(kGrassLocalID));
    // What grass depends on came with it.
    EXPECT_NE(Loaded(kStoneLocalID), nullptr);
    EXPECT_NE(Loaded(kKeyLocalID), nullptr);

    EXPECT_EQ(Load(TypeOf<RevazErevav::Texture>(), "stone"), nullptr);
    EXPECT_EQ(Load(TypeOf<RevazErevav::Object>(), "nothing/here"), nullptr);
}

TEST_F(ResourceLoading, AListedGameObjectGivesItsComponent)
{
    ScriptingObjectPtr transform = Load(TypeOf<RevazErevav::Transform>(), "props/lamp");
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(ScriptingObjectToEngineObject(transform), Loaded(kLampTransformLocalID));
    EXPECT_EQ(Load(TypeOf<RevazErevav::Camera>(), "props/lamp"), nullptr);
}

TEST_F(ResourceLoading, ANullTypeRaises)
{
    try
    {
        Load(nullptr, "stone");
        ADD_FAILURE() << "no exception";
    }
    catch (const ScriptThrownException& thrown)
    {
        EXPECT_EQ(ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(thrown.GetException())), "(null)");
    }
}
}
