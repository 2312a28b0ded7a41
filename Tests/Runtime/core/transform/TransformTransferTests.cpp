/*
 * Pins down the serialized form of Transform and of the enabled flag of Behaviour, both as bytes
 * and as a type tree. WriteObject and ReadObject take an object through the binary transfer in
 * memory, and the written bytes are compared from the end, because the fields ahead of them are
 * not under test. The transforms link to ids without objects, so each is destroyed singly and not
 * as a hierarchy.
 */
#include <gtest/gtest.h>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Runtime/core/transform/TestBehaviour.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"

using TransformTestSupport::TestBehaviour;

namespace
{
Bytes WriteObject(Object& object, uint32_t transferFlags = 0)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer(transferFlags);
    writer.GetCachedWriter().InitWrite(cacher);
    object.VirtualTransferWrite(writer);
    // Finish has to come before the array is read, so that what the cached writer still holds gets
    // into it.
    writer.GetCachedWriter().Finish();
    return ToBytes(array);
}

bool ReadObject(Object& object, const Bytes& bytes, uint32_t transferFlags = 0)
{
    DynamicArray<uint8_t> array = ToArray(bytes);
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader(transferFlags);
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    object.VirtualTransferRead(reader);
    // Success also needs the reader to stop exactly at the end, so leftover bytes count as failure
    // just as a read past the end does.
    return !reader.HasFailed() && reader.GetCachedReader().End() == array.size();
}

// The component's own fields come first; the transform's part is the tail.
Bytes Tail(const Bytes& bytes, size_t count)
{
    // If fewer bytes were written than asked for, the whole input is returned, which makes the
    // comparison fail instead of forming an iterator before the beginning.
    return count <= bytes.size() ? Bytes(bytes.end() - static_cast<ptrdiff_t>(count), bytes.end()) : bytes;
}

Bytes LocalValueBytes()
{
    Bytes bytes;
    // Rotation (0, 0, 0, 1), position (1, 2, 3) and scale (2, 2, 2), in that order: ten floats, 40
    // bytes.
    for (float value : {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 3.0f, 2.0f, 2.0f, 2.0f})
        AppendValue(bytes, value);
    return bytes;
}

// Links to ids the object map never hands out (run-time ids start at -12), so no live
// object, not even the transform itself, answers to them whatever ran before.
Transform& MakeLinkedTransform()
{
    Transform& transform = *CreateObjectOfType<Transform>();
    transform.Reset();
    transform.SetLocalPosition(Vector3f(1, 2, 3));
    transform.SetLocalScale(Vector3f(2, 2, 2));
    // The links are put in as bare ids, since SetParent would need a real transform.
    for (InstanceID child : {-2, -4})
    {
        TransformChildArray::Entry entry;
        entry.SetInstanceID(child);
        transform.GetChildrenInternal().PushBack(entry);
    }
    transform.SetParentInternal(-6);
    return transform;
}
}

TEST(TransformTransfer, BinaryFormIsLocalValuesThenChildrenThenFather)
{
    Transform& source = MakeLinkedTransform();
    Bytes golden = LocalValueBytes();
    // A child count of 2 and three links of two int32 each, the id followed by 0, add 28 bytes to
    // the 40.
    AppendValue(golden, int32_t(2));
    for (int32_t id : {-2, 0, -4, 0, -6, 0})
        AppendValue(golden, id);
    const Bytes written = WriteObject(source);
    EXPECT_EQ(Tail(written, golden.size()), golden);

    Transform& copy = *CreateObjectOfType<Transform>();
    ASSERT_TRUE(ReadObject(copy, written));
    EXPECT_EQ(copy.GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(copy.GetTransformType(), kUniformScaleTransform) << "recalculated after reading";
    ASSERT_EQ(copy.GetChildrenCount(), 2);
    EXPECT_EQ(copy.GetChildrenInternal()[1].GetInstanceID(), -4);
    EXPECT_FALSE(copy.GetChildrenInternal()[1].IsResolved());

    DestroySingleObject(&source);
    DestroySingleObject(&copy);
}

TEST(TransformTransfer, CopiesWithoutObjectLinksKeepTheLinks)
{
    Transform& source = MakeLinkedTransform();
    const Bytes written = WriteObject(source, kTransferSkipObjectLinks);
    // Without links the stream ends at the scale, so the last 40 bytes are the local values. The
    // reader needs the same flag, or it would look for a child count.
    EXPECT_EQ(Tail(written, 40), LocalValueBytes());

    Transform& copy = MakeLinkedTransform();
    copy.SetLocalPosition(Vector3f(9, 9, 9));
    ASSERT_TRUE(ReadObject(copy, written, kTransferSkipObjectLinks));
    EXPECT_EQ(copy.GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(copy.GetChildrenCount(), 2);

    DestroySingleObject(&source);
    DestroySingleObject(&copy);
}

TEST(TransformTransfer, TypeTreeNamesTypesAndMetaFlags)
{
    Transform& transform = MakeLinkedTransform();
    TypeTree tree;
    BuildTypeTree(transform, tree, 0);
    EXPECT_EQ(tree.m_Type, "Transform");

    struct Case
    {
        const char* path;
        const char* type;
        uint32_t metaFlags;
    };
    const Case cases[] = {
        {"m_LocalRotation", "Quaternionf", 0x800 | 0x200000},
        {"m_LocalRotation.w", "float", 0},
        {"m_LocalPosition", "Vector3f", 0x800 | 0x200000},
        {"m_LocalScale", "Vector3f", 0x800 | 0x200000},
        {"m_Children", "vector", 0x10041},
        {"m_Children.Array.data", "PPtr<Transform>", 0},
        {"m_Children.Array.data.m_PathID", "int", 0},
        {"m_Father", "PPtr<Transform>", 0x10001},
    };
    for (const Case& c : cases)
    {
        const TypeTree* node = TypeTree::FindChildByPath(tree, c.path);
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->m_Type, c.type) << c.path;
        // Only the listed bits are compared: a node may carry more, and a row with 0 checks no
        // flag at all.
        EXPECT_EQ(node->m_MetaFlag & c.metaFlags, c.metaFlags) << c.path;
    }
    DestroySingleObject(&transform);
}

TEST(BehaviourTransfer, EnabledFlagIsOneAlignedByte)
{
    TestBehaviour& source = *CreateObjectOfType<TestBehaviour>();
    const Bytes enabled = WriteObject(source);
    EXPECT_EQ(Tail(enabled, 4), (Bytes{1, 0, 0, 0}));

    TestBehaviour& copy = *CreateObjectOfType<TestBehaviour>();
    Bytes disabled = enabled;
    // The flag is the first of the last four bytes, the other three being padding; the end check
    // in ReadObject shows that the padding is consumed too.
    disabled[disabled.size() - 4] = 0;
    ASSERT_TRUE(ReadObject(copy, disabled));
    EXPECT_FALSE(copy.GetEnabled());

    TypeTree tree;
    BuildTypeTree(copy, tree, 0);
    const TypeTree* node = TypeTree::FindChildByPath(tree, "m_Enabled");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_Type, "UInt8");
    EXPECT_EQ(node->m_MetaFlag & 0x101u, 0x101u);

    DestroySingleObject(&source);
    DestroySingleObject(&copy);
}
