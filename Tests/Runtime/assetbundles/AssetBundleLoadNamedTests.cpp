// Loading from a bundle by name and script type, over objects made at run time: the asset
// itself when its script class is the type or derives from it, a game object's component
// when asked for a component type, the first matching entry among equal names.
#include <gtest/gtest.h>

#include "Runtime/assetbundles/AssetBundleLoading.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

namespace
{
class AssetBundleLoadNamedTest : public GameObjectTest
{
protected:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        BridgeTests::SetUpScripting();
        m_Bundle = CreateObjectOfType<AssetBundle>();
    }
    void TearDown() override
    {
        DestroySingleObject(m_Bundle);
        GameObjectTest::TearDown();
    }

    void AddEntry(const char* key, Object& asset)
    {
        AssetInfo info;
        info.asset = PPtr<Object>(asset.GetInstanceID());
        m_Bundle->m_Container.emplace(key, info);
    }

    AssetBundle* m_Bundle = nullptr;
};
}

TEST_F(AssetBundleLoadNamedTest, NameAndTypePickTheAssetOrTheComponent)
{
    GameObject& hero = Track(CreateGameObjectWithTransform("hero"));
    GameObject& twin = Track(CreateGameObjectWithTransform("twin"));
    GameObject& capital = Track(CreateGameObjectWithTransform("Hero"));
    AddEntry("hero", hero);
    AddEntry("Hero", capital);
    AddEntry("twin", *hero.GetTransformComponent());
    AddEntry("twin", twin);

    ScriptingClassPtr gameObjectClass = ScriptingFindClass("", "RevazErevav", "GameObject");
    ScriptingClassPtr transformClass = ScriptingFindClass("", "RevazErevav", "Transform");
    ScriptingClassPtr componentClass = ScriptingFindClass("", "RevazErevav", "Component");
    ScriptingClassPtr objectClass = ScriptingFindClass("", "RevazErevav", "Object");
    ASSERT_NE(gameObjectClass, nullptr);
    ASSERT_NE(transformClass, nullptr);
    ASSERT_NE(componentClass, nullptr);
    ASSERT_NE(objectClass, nullptr);

    EXPECT_EQ(LoadNamedAsset(*m_Bundle, "Hero", gameObjectClass), &hero);
    EXPECT_EQ(LoadNamedAsset(*m_Bundle, "HERO", objectClass), &hero);
    EXPECT_EQ(LoadNamedAsset(*m_Bundle, "hero", transformClass), hero.GetTransformComponent());
    EXPECT_EQ(LoadNamedAsset(*m_Bundle, "hero", componentClass), hero.GetTransformComponent());
    // Equal keys: the first entry that matches the type wins.
    EXPECT_EQ(LoadNamedAsset(*m_Bundle, "twin", transformClass), hero.GetTransformComponent());
    EXPECT_EQ(LoadNamedAsset(*m_Bundle, "twin", gameObjectClass), &twin);
    EXPECT_EQ(LoadNamedAsset(*m_Bundle, "missing", objectClass), nullptr);
    EXPECT_EQ(LoadNamedAsset(*m_Bundle, "hero", nullptr), nullptr);
}
