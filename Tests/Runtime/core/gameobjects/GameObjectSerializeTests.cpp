/*
 * Pins the exact bytes a game object and its components write, then checks that reading, the type
 * tree and id remapping agree with that layout. Write and Read push an object through a binary
 * transfer over a byte array, while Append32 builds the expected bytes by hand, so a mistake
 * shared by writer and reader still shows. Objects go to the fixture through Track, and its
 * teardown destroys the components they list, so a test that bends a component list has to put it
 * right before it ends.
 */
#include <gtest/gtest.h>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"

using namespace GameObjectTestClasses;
using Bytes = std::vector<uint8_t>;

namespace
{
Bytes Write(Object& object, uint32_t transferFlags = 0)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer(transferFlags);
    writer.GetCachedWriter().InitWrite(cacher);
    object.VirtualTransferWrite(writer);
    writer.GetCachedWriter().Finish();
    return Bytes(array.begin(), array.end());
}

// Fails the test unless the reader stops exactly at the end of the input, so a field read too
// short or too long shows up even when the values look right.
void Read(Object& object, const Bytes& bytes, uint32_t transferFlags = 0)
{
    DynamicArray<uint8_t> array;
    array.assign(bytes.data(), bytes.data() + bytes.size());
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader(transferFlags);
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    object.VirtualTransferRead(reader);
    EXPECT_FALSE(reader.HasFailed());
    EXPECT_EQ(reader.GetCachedReader().End(), bytes.size());
}

// Low byte first: 33 becomes 21 00 00 00 in hex. The value turns unsigned before the shift, so a
// negative id keeps its bit pattern: -1000 gives 18 FC FF FF.
void Append32(Bytes& bytes, int32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
}

// Adds a fixed amount to every id it is shown.
class ShiftIDs : public GenerateIDFunctor
{
public:
    InstanceID RemapID(InstanceID instanceID, uint32_t metaFlags) override
    {
        // Each call overwrites the flags of the one before. A game object with one component holds
        // a single reference, so the value left is that of its component link.
        seenMetaFlags = metaFlags;
        return instanceID - 1000;
    }
    uint32_t seenMetaFlags = 0;
};
}

using GameObjectSerializeTest = GameObjectTest;

TEST_F(GameObjectSerializeTest, BinaryFormRoundTrips)
{
    GameObject& hero = Track(CreateGameObjectWithComponents("Hero", "Transform", "MeshFilter", nullptr));
    hero.SetLayer(5);
    hero.SetTag(3);
    const InstanceID transformID = hero.GetComponentAtIndex(0)->GetInstanceID();
    const InstanceID filterID = hero.GetComponentAtIndex(1)->GetInstanceID();

    Bytes golden;
    Append32(golden, 2);
    for (auto [classID, instanceID] : {std::pair{4, transformID}, std::pair{33, filterID}})
    {
        // One entry takes twelve bytes: class id, instance id, and a zero word that completes the
        // reference.
        Append32(golden, classID);
        Append32(golden, instanceID);
        Append32(golden, 0);
    }
    Append32(golden, 5);
    Append32(golden, 4);
    // The length 4 written above precedes the letters; the tag follows in two bytes, 3 then 0, and
    // the active flag in one.
    golden.insert(golden.end(), {'H', 'e', 'r', 'o', 3, 0, 1});
    EXPECT_EQ(Write(hero), golden);

    // Reading keeps the entries unresolved until they are first used.
    GameObject& copy = Track(static_cast<GameObject*>(CreateObjectOfType<GameObject>()));
    Read(copy, golden);
    ASSERT_EQ(copy.GetComponentCount(), 2);
    EXPECT_FALSE(copy.GetComponentContainerInternal()[1].component.IsResolved());
    EXPECT_EQ(copy.GetComponentClassIDAtIndex(1), MeshFilter::kClassID);
    EXPECT_EQ(copy.GetComponentAtIndex(1), hero.GetComponentAtIndex(1));
    EXPECT_EQ(copy.GetLayer(), 5u);
    EXPECT_STREQ(copy.GetName(), "Hero");
    EXPECT_EQ(copy.GetTag(), 3);
    EXPECT_TRUE(copy.IsSelfActive());
    // The copy lists components that belong to hero. Teardown would otherwise reach them a second
    // time through the copy, after destroying them with hero.
    copy.GetComponentContainerInternal().clear();

    // A copy of the object's own state leaves the links out.
    const Bytes own = Write(hero, kTransferSkipObjectLinks);
    // The component list fills the first 28 bytes: 4 for the count and 2 x 12 for the entries.
    EXPECT_EQ(own, Bytes(golden.begin() + 28, golden.end()));
    Component& filter = *hero.GetComponentAtIndex(1);
    // The filter's own state is its mesh reference (none: two zero words).
    Bytes mesh;
    Append32(mesh, 0);
    Append32(mesh, 0);
    Bytes link;
    Append32(link, hero.GetInstanceID());
    Append32(link, 0);
    link.insert(link.end(), mesh.begin(), mesh.end());
    EXPECT_EQ(Write(filter), link);
    EXPECT_EQ(Write(filter, kTransferSkipObjectLinks), mesh);
}

TEST_F(GameObjectSerializeTest, TypeTreeAndReferenceRemapping)
{
    GameObject& gameObject = Track(CreateGameObjectWithComponents("Tree", "Transform", nullptr));
    TypeTree tree;
    BuildTypeTree(gameObject, tree, 0);
    EXPECT_EQ(tree.m_Type, "GameObject");
    EXPECT_EQ(tree.m_Version, 4);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str());
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Component:vector", "m_Layer:unsigned int", "m_Name:string",
                                                "m_Tag:UInt16", "m_IsActive:bool"}));
    const TypeTree* list = TypeTree::FindChildByPath(tree, "m_Component");
    // Masked, so the list may carry other meta flags as well.
    EXPECT_EQ(list->m_MetaFlag & kGameObjectLinkMetaFlags, kGameObjectLinkMetaFlags);
    const TypeTree* entry = TypeTree::FindChildByPath(tree, "m_Component.Array.data");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_Type, "pair");
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_Component.Array.data.second")->m_Type, "PPtr<Component>");

    TypeTree componentTree;
    BuildTypeTree(*gameObject.GetComponentAtIndex(0), componentTree, 0);
    EXPECT_EQ(TypeTree::FindChildByPath(componentTree, "m_GameObject")->m_Type, "PPtr<GameObject>");

    // Remapping with write-back stores the new ids unresolved.
    const InstanceID transformID = gameObject.GetComponentAtIndex(0)->GetInstanceID();
    ShiftIDs shift;
    RemapPPtrTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&shift);
    gameObject.VirtualTransferRemapPPtrs(remap);
    const ComponentPair& pair = gameObject.GetComponentContainerInternal()[0];
    EXPECT_FALSE(pair.component.IsResolved());
    EXPECT_EQ(pair.component.GetInstanceID(), transformID - 1000);
    EXPECT_EQ(shift.seenMetaFlags & kGameObjectLinkMetaFlags, kGameObjectLinkMetaFlags);
    // The list must name the live transform again before teardown, which fetches component 0 and
    // destroys it; the shifted id would not lead there.
    gameObject.GetComponentContainerInternal()[0].component = ImmediatePtr<Component>(
        static_cast<Component*>(FindObjectInMap(transformID)));
}
