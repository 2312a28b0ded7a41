// Stored assets: data assets and atlases written by the serialized-file writer from a JSON
// description (Fixtures/StoredAssets.json; each layout is the script class's own, fields the
// description leaves out hold their empty values), loaded through the persistent manager and
// upgraded from every older stored version.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <set>
#include <unistd.h>

#include "Kits/BoneAnimation/BoneAnimationData.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Kits/BoneAnimation/BoneAnimationTestSupport.h"
#include "Tests/Support/TestPaths.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

using namespace ZiruvoZedez;
using BoneAnimationTests::Text;
using BoneAnimationTests::UTF8;
using SerializedTools::Json;
using SerializedTools::TypeNode;

namespace
{
// Must match the hero's local id in the fixture, because WriteFixture finds the object to copy by
// it.
constexpr LocalIdentifierInFile kHeroLocalID = 20;
// The hero written at stored version v has local id kVersionedHeroLocalID + v.
constexpr LocalIdentifierInFile kVersionedHeroLocalID = 110;

// The value a node stores, the given parts kept and the rest empty: zero numbers, empty
// strings and lists, null references.
Json CompleteValue(const TypeNode& node, const Json& given)
{
    // An array node holds its element layout in children[1]. A string is passed on whole; anything
    // else that is not a list becomes an empty list, and each list element is completed in turn.
    if (node.isArray)
    {
        Json elements = given.is_array() || given.is_string() ? given : Json::array();
        if (elements.is_array())
            for (Json& element : elements)
                element = CompleteValue(node.children[1], element);
        return elements;
    }
    // A node whose single child is an array, such as a string or a list, is described in JSON by
    // the bare value, so this level is skipped. With nothing given, the element type decides
    // between an empty string and an empty list.
    if (node.children.size() == 1 && node.children[0].isArray)
    {
        if (!given.is_null())
            return CompleteValue(node.children[0], given);
        return node.children[0].children[1].type == "char" ? Json("") : Json::array();
    }
    if (!node.children.empty())
    {
        // Fields are taken from the layout, not from the description, so the result has every
        // field the layout names and drops names it lacks. A missing field recurses with null,
        // which is how a whole nested structure fills up with zeros and empty lists.
        Json fields = Json::object();
        for (const TypeNode& child : node.children)
            fields[child.name] =
                CompleteValue(child, given.is_object() && given.contains(child.name) ? given[child.name] : Json());
        return fields;
    }
    return given.is_null() ? Json(0) : given;
}

// Each test calls WriteFixture first, which takes the layouts from live assets, completes the
// described objects with them and writes one file at m_Path. Stored then loads single objects from
// that file on demand, and TearDown destroys whatever was loaded before the file goes away.
class BoneStoredAssetTest : public BoneAnimationTests::BoneAnimationTest
{
protected:
    void SetUp() override
    {
        BoneAnimationTest::SetUp();
        // The process id keeps test processes running side by side from sharing a file. Tests
        // within one process do reuse the path, so TearDown has to leave nothing of it behind.
        m_Path = (std::filesystem::temp_directory_path() /
                  ("boneanimation-assets-" + std::to_string(getpid()) + ".assets"))
                     .string();
    }

    void TearDown() override
    {
        PersistentManager& manager = GetPersistentManager();
        // The ids are gathered before anything is destroyed, and each is looked up again so that
        // one whose object no longer exists is skipped.
        std::set<InstanceID> loaded;
        manager.CollectLoadedObjectsOfFile(m_Path, loaded);
        for (InstanceID instanceID : loaded)
            if (Object* object = FindObjectInMap(instanceID))
                DestroySingleObject(object);
        // Once the objects are gone, the manager drops its records of the file and closes it
        // before it is removed. The next test writes new contents under the same path and must not
        // meet old entries.
        manager.ForgetFileObjects(m_Path);
        manager.CloseFile(m_Path);
        std::filesystem::remove(m_Path);
        BoneAnimationTest::TearDown();
    }

    // The layout a live asset of the class stores.
    template <class T>
    Json LayoutOf(const char* layoutName)
    {
        // The layout is built from a real instance, so the written file follows the class's
        // current fields without a second list of them to maintain.
        T* probe = NewAsset<T>();
        TypeTree tree;
        BuildTypeTree(*FindObjectInMap(probe->GetInstanceID()), tree, kTransferReadWriteFromSerializedFile);
        TypeNode layout;
        std::string error;
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(SerializedTools::TypeNodeFromTypeTree(tree, layout, error)) << error;
        // Kept by class name for WriteFixture, which completes the objects' fields against it.
        m_Layouts[layoutName] = layout;
        return Json{{"class", layoutName}, {"classID", 114}, {"fields", SerializedTools::TypeNodeToJson(layout)["children"]}};
    }

    // Writes the fixture with the hero also stored at every listed version.
    void WriteFixture()
    {
        std::ifstream stream(TestsSourceDirectory() / "Kits" / "BoneAnimation" / "Fixtures" / "StoredAssets.json");
        ASSERT_TRUE(stream.good());
        std::stringstream text;
        text << stream.rdbuf();
        Json description = Json::parse(text.str());
        // Copied out before the key is erased. Both erased keys are notes for this test and are
        // not passed on to the writer.
        const Json versions = description["storedVersions"];
        description.erase("storedVersions");
        description.erase("comment");
        // These calls also fill m_Layouts, so they must run before the loop that completes the
        // objects.
        description["types"] = Json::array({LayoutOf<BoneAnimationData>("BoneAnimationData"),
                                            LayoutOf<TextureAtlas>("TextureAtlas")});
        Json hero;
        for (const Json& object : description["objects"])
            if (object["localID"] == kHeroLocalID)
                hero = object;
        for (const Json& version : versions)
        {
            Json copy = hero;
            // Version 0 lands on local id 110, version 9 on 119 and version -1 on 109. Apart from
            // the id and dataVersion the copies equal the hero, so differences after an upgrade
            // come from the version alone.
            copy["localID"] = kVersionedHeroLocalID + version.get<int>();
            copy["fields"]["dataVersion"] = version;
            description["objects"].push_back(copy);
        }
        // Runs after the copies are added so that they are completed as well. Objects of a class
        // without a recorded layout keep the fields they were given.
        for (Json& object : description["objects"])
        {
            auto layout = m_Layouts.find(object["class"].get<std::string>());
            if (layout != m_Layouts.end())
                object["fields"] = CompleteValue(layout->second, object["fields"]);
        }
        std::string error;
        ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
    }

    // The stored asset of that local id, read through the persistent manager.
    template <class T>
    T* Stored(LocalIdentifierInFile localID)
    {
        // Dereferencing the id is what loads the object, and asking again for the same local id
        // gives the same asset. The result is null if no script behaviour is found. The final cast
        // is unchecked, so T must be the class stored under that id.
        const InstanceID id = GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, localID);
        auto* behaviour = dynamic_cast<::ScriptBehaviour*>(DereferencePPtr(id));
        if (behaviour == nullptr)
            return nullptr;
        return static_cast<T*>(behaviour->GetInstance());
    }

    // An upgraded atlas ends with these same settings whichever older version it was stored at.
    static void ExpectAtlasUpgraded(TextureAtlas* atlas, const char* name)
    {
        EXPECT_EQ(atlas->dataVersion, 4) << name;
        EXPECT_EQ(atlas->maxAtlasSize, 1024) << name;
        EXPECT_EQ(atlas->padding, 1) << name;
        EXPECT_FALSE(atlas->forceSquare) << name;
    }

    std::string m_Path;
    std::map<std::string, TypeNode> m_Layouts;
};
}

TEST_F(BoneStoredAssetTest, AVersionZeroAssetUpgradesToTheCurrentLayout)
{
    ::PlayerPrefs::SetInt("SMAtlas.forceSquare", 2);
    WriteFixture();
    BoneAnimationData* hero = Stored<BoneAnimationData>(kHeroLocalID);
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(hero->get_AnimationClipCount(), 1);
    // The upgrade works on the loaded objects in place, so this pointer stays valid across it,
    // while the keyframe list is read again afterwards.
    AnimationClipBone* root = (*(*hero->animationClips)[0]->bones)[0];
    ASSERT_EQ(root->keyframes->Count(), 3);
    EXPECT_EQ(hero->importScale, 0.0f);

    EXPECT_TRUE(hero->UpdateDataVersion());
    EXPECT_EQ(hero->dataVersion, 8);
    EXPECT_EQ(hero->importScale, 1.0f);
    // Three keyframes were stored; the one at a negative frame is trimmed, which leaves frames 0
    // and 3.
    ASSERT_EQ(root->keyframes->Count(), 2);
    KeyframeSM* first = (*root->keyframes)[0];
    KeyframeSM* three = (*root->keyframes)[1];
    EXPECT_EQ(first->frame, 0);
    EXPECT_EQ(three->frame, 3);

    // The 2D position carried into 3D: the frame-0 keyframe's flags all on.
    EXPECT_EQ(first->localPosition3->val, RevazErevav::Vector3(1.5f, 2.5f, 0.0f));
    EXPECT_TRUE(first->localPosition3->useX && first->localPosition3->useY && first->localPosition3->useZ);
    EXPECT_EQ(three->localPosition3->val, RevazErevav::Vector3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(three->localPosition3->inTangentX, 0.5f);
    EXPECT_EQ(three->localPosition3->tangentModeX, 21);
    // Away from frame 0 an axis is used only where the stored data animates it, here x alone. At
    // frame 0 all three are switched on so that each axis has a starting value.
    EXPECT_TRUE(three->localPosition3->useX);
    EXPECT_FALSE(three->localPosition3->useY);
    EXPECT_FALSE(three->localPosition3->useZ);
    // Colour and scale exist, switched on only at frame 0.
    for (KeyframeSM* keyframe : {first, three})
    {
        const bool atStart = keyframe == first;
        EXPECT_EQ(keyframe->color->val, RevazErevav::Color(1, 1, 1, 1));
        EXPECT_EQ(keyframe->color->use, atStart);
        EXPECT_EQ(keyframe->localScale3->val, RevazErevav::Vector3(1, 1, 1));
        EXPECT_EQ(keyframe->localScale3->useX && keyframe->localScale3->useY && keyframe->localScale3->useZ, atStart);
        EXPECT_EQ(UTF8(keyframe->collider->tag), "");
    }
    EXPECT_TRUE(root->visible);
    for (int32_t i = 0; i < hero->get_BoneCount(); ++i)
    {
        BoneData* bone = (*hero->boneDataList)[i];
        EXPECT_TRUE(bone->active);
        EXPECT_EQ(bone->boneColor->blendingWeight, 0.0f);
        EXPECT_EQ(bone->boneColor->color, RevazErevav::Color(1, 1, 1, 1));
    }

    // The atlases the keyframes use (with useAtlas, or at frame 0) are upgraded; the others not.
    ExpectAtlasUpgraded(Stored<TextureAtlas>(10), "used at frame 3");
    ExpectAtlasUpgraded(Stored<TextureAtlas>(11), "at frame 0");
    // No keyframe in use refers to atlas 12, so it keeps its stored version 2 although its hero
    // was upgraded.
    EXPECT_EQ(Stored<TextureAtlas>(12)->dataVersion, 2);
    EXPECT_TRUE(hero->ContainsAtlas(Stored<TextureAtlas>(10)));
    EXPECT_FALSE(hero->ContainsAtlas(Stored<TextureAtlas>(12)));
    hero->RecalculateTextureIndices();
    // Index 1 is the texture's place in the atlas of the frame-3 keyframe; -1 means the keyframe
    // has no texture index.
    EXPECT_EQ(three->textureIndex, 1);
    EXPECT_EQ(first->textureIndex, -1);

    // The asset is at version 8 by now, so a second call finds nothing to do and reports no
    // change.
    EXPECT_FALSE(hero->UpdateDataVersion());
}

TEST_F(BoneStoredAssetTest, EveryStoredVersionUpgradesFromItsOwnStep)
{
    WriteFixture();
    // Versions 0 and 2 to 7 climb to 8, while -1, 1, 8 and 9 match no step and keep their number.
    // importScale becomes 1 only for 0, 2 and 3, so the step that sets it lies behind an asset
    // starting at 4 or later.
    struct Case
    {
        int32_t stored;
        bool changed;
        int32_t after;
        float importScale;
    } const cases[] = {
        {-1, false, -1, 0.0f}, {0, true, 8, 1.0f}, {1, false, 1, 0.0f}, {2, true, 8, 1.0f},
        {3, true, 8, 1.0f},    {4, true, 8, 0.0f}, {5, true, 8, 0.0f},  {6, true, 8, 0.0f},
        {7, true, 8, 0.0f},    {8, false, 8, 0.0f}, {9, false, 9, 0.0f},
    };
    for (const Case& c : cases)
    {
        BoneAnimationData* hero = Stored<BoneAnimationData>(kVersionedHeroLocalID + c.stored);
        ASSERT_NE(hero, nullptr) << c.stored;
        ASSERT_EQ(hero->dataVersion, c.stored);
        // The return value speaks only of the version steps: for -1 it is false, yet the keyframe
        // and atlas checks below still hold.
        EXPECT_EQ(hero->UpdateDataVersion(), c.changed) << c.stored;
        EXPECT_EQ(hero->dataVersion, c.after) << c.stored;
        EXPECT_EQ(hero->importScale, c.importScale) << c.stored;
        // Every version trims the negative keyframe and upgrades the atlases in use.
        EXPECT_EQ((*(*(*hero->animationClips)[0]->bones)[0]->keyframes)[0]->frame, 0) << c.stored;
        // Visibility is switched on for 0 and 2 to 5. From 6 on, and for the versions without a
        // step, the stored false is respected.
        EXPECT_EQ((*(*hero->animationClips)[0]->bones)[0]->visible, c.stored >= 0 && c.stored <= 5 && c.stored != 1)
            << c.stored;
        // All the copies share atlas 10, so the first case, version -1, already upgrades it; the
        // later cases confirm that it stays that way.
        ExpectAtlasUpgraded(Stored<TextureAtlas>(10), "used at frame 3");
    }
}

TEST_F(BoneStoredAssetTest, StoredAtlasesUpgradeOnlyBelowVersionFour)
{
    WriteFixture();
    // These four are stored below version 4, so each direct call reports a change, with no hero
    // involved.
    for (LocalIdentifierInFile localID : {10, 11, 12, 13})
    {
        TextureAtlas* atlas = Stored<TextureAtlas>(localID);
        ASSERT_NE(atlas, nullptr);
        EXPECT_TRUE(atlas->UpdateDataVersion()) << localID;
        ExpectAtlasUpgraded(atlas, "older");
    }
    TextureAtlas* current = Stored<TextureAtlas>(14);
    EXPECT_FALSE(current->UpdateDataVersion());
    // Values unlike the 1024, 1 and false that an upgrade sets, so they would reveal an atlas that
    // was changed by mistake.
    EXPECT_EQ(current->maxAtlasSize, 512);
    EXPECT_EQ(current->padding, 3);
    EXPECT_TRUE(current->forceSquare);

    TextureAtlas* limbs = Stored<TextureAtlas>(10);
    // The lookups work on the loaded tables: GUID to index, GUID to default pivot, and texture
    // name to GUID.
    EXPECT_EQ(limbs->GetTextureIndex(Text("g-arm")), 1);
    EXPECT_EQ(limbs->LookupDefaultPivotOffset(Text("g-arm")), RevazErevav::Vector2(0.0f, 0.5f));
    EXPECT_EQ(UTF8(limbs->GetTextureGUIDFromName(Text("hand"))), "g-hand");
}

TEST_F(BoneStoredAssetTest, AStoredHierarchyKeepsItsTwoIndexSpacesApart)
{
    WriteFixture();
    BoneAnimationData* hero = Stored<BoneAnimationData>(kHeroLocalID);
    ASSERT_NE(hero, nullptr);
    // Node indices follow the depth-first hierarchy and data indices the bone data list. The nodes
    // run Root, Body, Arm, but Body, node 1, has its data in slot 2, so mixing up the two indices
    // would pick another bone.
    EXPECT_EQ(hero->GetBoneDataIndex(1), 2);
    EXPECT_EQ(hero->GetBoneNodeIndexFromName(Text("Arm")), 2);
    EXPECT_EQ(UTF8(hero->GetBoneData(1)->boneName), "Body");
    // Fills both path lists, which are in node order: entry 2 is Arm, although data slot 2 belongs
    // to Body.
    hero->GenerateBoneTransformPaths();
    ASSERT_EQ(hero->boneTransformPaths->Count(), 3);
    EXPECT_EQ(UTF8((*hero->boneTransformPaths)[2]), "Root/Body/Arm");
    EXPECT_EQ(UTF8((*hero->spriteTransformPaths)[1]), "Root/Body/Body_Sprite");

    // A hand under the body follows the body's subtree; data index 3.
    EXPECT_EQ(hero->AddBone(1, Text("Hand")), 3);
    // The parent is kept as a node index and the bone's own data as a data index. Both are 3 for
    // the hand because it comes last in either list.
    EXPECT_EQ((*hero->dfsBoneNodeList)[3]->parentBoneIndex, 1);
    EXPECT_EQ((*hero->dfsBoneNodeList)[3]->boneDataIndex, 3);
    // Adding a bone also extends the clip, which needs an entry for the new data index.
    EXPECT_EQ((*(*hero->animationClips)[0]->bones)[3]->boneDataIndex, 3);

    // Removing the body takes the arm and the hand; the root's keyframes stay.
    hero->RemoveBone(1);
    EXPECT_EQ(hero->get_BoneCount(), 1);
    EXPECT_EQ(hero->dfsBoneNodeList->Count(), 1);
    // Still three, the negative frame included, because this test runs no upgrade.
    EXPECT_EQ((*(*hero->animationClips)[0]->bones)[0]->keyframes->Count(), 3);
}
