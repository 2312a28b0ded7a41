/*
 * Runs the unused asset pass over small object graphs and checks which objects survive it. The
 * graphs are built from references stored as instance ids, such as renderer to material and
 * material to texture. Each test then calls CollectAndExpect, which runs the pass and compares the
 * console text with the expected number of unloaded objects, and looks ids up in the object map.
 * Ids of objects that may go are taken before the pass, because C++ references to unloaded objects
 * dangle.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/unusedassets/UnusedAssetCollector.h"
#include "Runtime/materials/Material.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/serialize/AssetBundle.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/persistence/PersistentManagerTestFiles.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

using namespace GameObjectTestClasses;
using ObjectTestClasses::Texture2D;
using Darev::Material;

namespace
{
// The material refers to the object through a saved texture slot, as a file would have it.
void ReferToFromTextureSlot(Material& material, Object& object)
{
    // The slot is named after the number of saved slots, _Slot0, then _Slot1, so that a further
    // call on the same material adds a reference instead of replacing one. Only the id is stored,
    // so the object need not be a texture.
    const FastPropertyName name(("_Slot" + std::to_string(material.GetSavedProperties().m_TexEnvs.size())).c_str());
    material.GetSavedProperties().m_TexEnvs[name].m_Texture.SetInstanceID(object.GetInstanceID());
}
}

namespace
{
class UnusedAssets : public GameObjectTest
{
protected:
    void TearDown() override
    {
        // The list holds ids, not pointers, because a pass may have destroyed some of the assets
        // already; those are no longer in the map and are skipped.
        for (InstanceID instanceID : m_Assets)
        {
            if (Object* asset = FindObjectInMap(instanceID))
                DestroySingleObject(asset);
        }
        GameObjectTest::TearDown();
    }

    template <class T>
    T& MakeAsset(InstanceID instanceID = 0, bool persistent = false)
    {
        T* asset = static_cast<T*>(CreateObjectOfClass(T::kClassID, instanceID, kMemBaseObject, kCreateObjectDefault));
        if (persistent)
            asset->SetIsPersistent(true);
        // The id is read back from the object, since the parameter may be 0, which leaves the
        // choice of id to the creation.
        m_Assets.push_back(asset->GetInstanceID());
        return *asset;
    }

    static bool Loaded(InstanceID instanceID) { return FindObjectInMap(instanceID) != nullptr; }

    // Runs a pass; empty when the serialized files' line comes first and the summary line says
    // it unloaded that many objects and names the object count after it, else what it printed.
    std::string CollectAndExpect(int unloaded)
    {
        m_Console.Clear();
        CollectUnusedAssets();
        const std::string text = m_Console.Text();
        if (text.rfind("Unloading ", 0) != 0 || text.find(" Unused Serialized files (") == std::string::npos)
            return text;
        // Both lines start with the same word; the leading newline skips the first and finds the
        // summary.
        const size_t summary = text.find("\nUnloading ");
        if (summary == std::string::npos)
            return text;
        // If the text has no "Total: " part, find gives npos, the length becomes huge and substr
        // runs to the end of the text.
        const std::string line = text.substr(summary, text.find("Total: ") - summary);
        const std::string expected = "\nUnloading " + std::to_string(unloaded) +
                                     " unused Assets to reduce memory usage. Loaded Objects now: " +
                                     std::to_string(gObjectMap->Size()) + ".\n";
        return line == expected ? "" : line;
    }

    std::vector<InstanceID> m_Assets;
};
}

TEST_F(UnusedAssets, MaterialAndTextureGoWithTheRendererThatUsedThem)
{
    Texture2D& texture = MakeAsset<Texture2D>();
    Material& material = MakeAsset<Material>();
    ReferToFromTextureSlot(material, texture);
    GameObject& holder = Make("holder");
    ::SkinnedMeshRenderer& renderer = AttachComponent<::SkinnedMeshRenderer>(holder);
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(0, material.GetInstanceID());
    const InstanceID textureID = texture.GetInstanceID(), materialID = material.GetInstanceID();

    EXPECT_EQ(CollectAndExpect(0), "");
    EXPECT_TRUE(Loaded(textureID));
    EXPECT_TRUE(Loaded(materialID));

    // The renderer is taken off its game object before it is destroyed, so the holder keeps no
    // pointer to it. With it goes the only reference to the material, and with the material the
    // one to the texture: two unloads.
    holder.RemoveComponentAtIndex(holder.GetComponentIndex(&renderer));
    DestroySingleObject(&renderer);
    EXPECT_EQ(CollectAndExpect(2), "");
    EXPECT_FALSE(Loaded(textureID));
    EXPECT_FALSE(Loaded(materialID));
    // CollectAndExpect leaves the text in the console, so the timing part can be searched here;
    // its figures vary and are not compared.
    EXPECT_NE(m_Console.Text().find("Total: "), std::string::npos);
    EXPECT_NE(m_Console.Text().find(" ms  DeleteObjects: "), std::string::npos);
}

TEST_F(UnusedAssets, HideFlagFourKeepsAnObjectAndWhatItRefersTo)
{
    Texture2D& texture = MakeAsset<Texture2D>();
    Material& kept = MakeAsset<Material>();
    ReferToFromTextureSlot(kept, texture);
    // The flag makes the material a root although nothing refers to it, and the texture survives
    // through its slot; the mesh has neither.
    kept.SetHideFlags(4);
    Mesh& unused = MakeAsset<Mesh>();
    const InstanceID unusedID = unused.GetInstanceID();

    EXPECT_EQ(CollectAndExpect(1), "");
    EXPECT_FALSE(Loaded(unusedID));
    EXPECT_TRUE(Loaded(kept.GetInstanceID()));
    EXPECT_TRUE(Loaded(texture.GetInstanceID()));
}

TEST_F(UnusedAssets, PersistentAssetsWithSmallAndLargeIDs)
{
    // Below 64,000 the lookup is a direct index, above it the hash map: the same results.
    for (InstanceID base : {1000, 70000})
    {
        Texture2D& used = MakeAsset<Texture2D>(base, true);
        Texture2D& unused = MakeAsset<Texture2D>(base + 2, true);
        Material& material = MakeAsset<Material>(base + 4, true);
        ReferToFromTextureSlot(material, used);
        GameObject& holder = Make("holder");
        ::SkinnedMeshRenderer& renderer = AttachComponent<::SkinnedMeshRenderer>(holder);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(0, material.GetInstanceID());

        // In the second round the first round's material and texture are still held by their
        // renderer, so the count is 1 again.
        EXPECT_EQ(CollectAndExpect(1), "") << base;
        EXPECT_TRUE(Loaded(base)) << base;
        EXPECT_FALSE(Loaded(base + 2)) << base;
        EXPECT_TRUE(Loaded(base + 4)) << base;
        (void)unused;
    }
}

// A bundle is a root but never scanned: what only its lists name is not kept by it.
TEST_F(UnusedAssets, AnAssetOnlyABundleListsGoesAndTheBundleStays)
{
    for (bool persistent : {true, false})
    {
        Texture2D& preloaded = MakeAsset<Texture2D>(0, persistent);
        Mesh& contained = MakeAsset<Mesh>(0, persistent);
        AssetBundle& bundle = MakeAsset<AssetBundle>(0, persistent);
        bundle.m_PreloadTable.push_back(PPtr<Object>(preloaded.GetInstanceID()));
        AssetInfo info;
        info.asset = PPtr<Object>(contained.GetInstanceID());
        bundle.m_Container.insert({"mesh", info});
        // The mesh is now named twice, in the container and as main asset, yet it still counts as
        // one unload.
        bundle.m_MainAsset = info;
        const InstanceID preloadedID = preloaded.GetInstanceID(), containedID = contained.GetInstanceID();

        EXPECT_EQ(CollectAndExpect(2), "") << persistent;
        EXPECT_TRUE(Loaded(bundle.GetInstanceID())) << persistent;
        EXPECT_FALSE(Loaded(preloadedID)) << persistent;
        EXPECT_FALSE(Loaded(containedID)) << persistent;
    }
}

TEST_F(UnusedAssets, PrefabIsKeptWithItsComponentsWhileReferenced)
{
    // A persistent game object (a prefab) lives as long as something refers to it.
    GameObject& prefab = Make("prefab");
    prefab.SetIsPersistent(true);
    Component* prefabTransform = prefab.GetTransformComponent();
    prefabTransform->SetIsPersistent(true);
    Material& holder = MakeAsset<Material>();
    ReferToFromTextureSlot(holder, prefab);
    // Without this root the material would be unused and the prefab would go with it. The
    // transform is not named by the material; it survives through the prefab.
    holder.SetHideFlags(4);
    EXPECT_EQ(CollectAndExpect(0), "");
    EXPECT_TRUE(Loaded(prefab.GetInstanceID()));
    EXPECT_TRUE(Loaded(prefabTransform->GetInstanceID()));
}

TEST_F(UnusedAssets, SerializedFilesAreClosedAfterThePassAndReopenedOnDemand)
{
    TemporaryFolder folder;
    const std::string path = folder / "unused.assets";
    SerializedTools::Json description = SerializedTools::Json::object();
    description["types"] = SerializedTools::Json::parse(PersistentTests::kFileAssetTypesJson);
    description["externals"] = SerializedTools::Json::array();
    SerializedTools::Json fields = {{"m_Name", "asset"},
                                    {"m_Value", 5},
                                    {"m_Other", {{"m_FileID", 0}, {"m_PathID", 0}}},
                                    {"m_Dependency", {{"m_FileID", 0}, {"m_PathID", 0}}}};
    description["objects"] = {{{"localID", 1}, {"class", "PersistentFileAsset"}, {"fields", fields}}};
    std::string error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, path, error)) << error;
    PersistentManager& manager = GetPersistentManager();
    const InstanceID id = manager.InstanceIDForPathAndLocalID(path, 1);
    // Dereferencing loads the object from the file and leaves the file open. Nothing refers to the
    // asset, so the pass below unloads it.
    ASSERT_NE(DereferencePPtr(id), nullptr);
    ASSERT_TRUE(manager.IsFileOpen(path));

    EXPECT_EQ(CollectAndExpect(1), "");
    EXPECT_FALSE(Loaded(id));
    EXPECT_FALSE(manager.IsFileOpen(path));

    // The id outlives the object: dereferencing it again reads the file anew, and the 5 from the
    // description shows that the contents came back.
    Object* reloaded = DereferencePPtr(id);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(static_cast<PersistentTests::PersistentFileAsset*>(reloaded)->m_Value, 5);
    // The file is released while the folder still exists, as folder is destroyed at the end of the
    // scope.
    PersistentTests::ReleaseTestFile(path);
}
