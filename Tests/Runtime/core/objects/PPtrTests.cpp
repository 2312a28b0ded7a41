/*
 * Checks the two kinds of object reference and their stored form. PPtr keeps an instance id and
 * looks it up on each use; ImmediatePtr keeps an id until first use and the pointer after that.
 * The conversion tests turn ids into file and path ids and back, for memory and for files. Tests
 * that need files attach a MemoryFile to the process-wide persistent manager, which assigns
 * instance ids to its local ids and loads objects on demand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "Runtime/core/objects/PPtr.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"

using ObjectTestClasses::MemoryFile;
using ObjectTestClasses::TestNamedAsset;
using ObjectTestClasses::TestObject;

namespace
{
// The serialized form of a reference: two little-endian int32, file id then path id.
std::vector<uint8_t> SerializedBytes(FileAndPathID serialized)
{
    std::vector<uint8_t> bytes(8);
    std::memcpy(bytes.data(), &serialized.fileID, 4);
    std::memcpy(bytes.data() + 4, &serialized.pathID, 4);
    return bytes;
}

// A file made reachable through the persistent manager for one test; closed when the test
// ends, however it ends, so the manager never keeps a file that is gone.
class PPtrTestFileAttachment
{
public:
    // The manager is given the file's address, so the file must outlive this object. Tests declare
    // the MemoryFile first; locals are destroyed in reverse order, so the path is closed before
    // the file goes.
    PPtrTestFileAttachment(std::string path, MemoryFile& file) : m_Path(std::move(path))
    {
        GetPersistentManager().AddFile(m_Path, &file);
    }
    ~PPtrTestFileAttachment() { GetPersistentManager().CloseFile(m_Path); }
    // A copy would close the same path a second time.
    PPtrTestFileAttachment(const PPtrTestFileAttachment&) = delete;
    PPtrTestFileAttachment& operator=(const PPtrTestFileAttachment&) = delete;

private:
    std::string m_Path;
};
}

TEST(PPtr, DereferenceFollowsTheObjectsLife)
{
    EXPECT_EQ(DereferencePPtr(0), nullptr);
    TestObject* object = CreateObjectOfType<TestObject>();
    PPtr<TestObject> reference(object);
    EXPECT_EQ(reference.Get(), object);
    EXPECT_EQ(static_cast<TestObject*>(reference), object);
    // A reference to an object of another class gives none.
    EXPECT_EQ(DereferencePPtr<TestNamedAsset>(object->GetInstanceID()), nullptr);
    EXPECT_EQ(DereferencePPtr<EditorExtension>(object->GetInstanceID()), object);

    DestroySingleObject(object);
    EXPECT_EQ(reference.Get(), nullptr);
    // The reference still holds its id after the object is gone, so IsNull is false although Get
    // gives null. Code that needs a live object must test Get.
    EXPECT_FALSE(reference.IsNull());
}

TEST(PPtr, TypeNamesAreComposedOnce)
{
    EXPECT_STREQ(PPtr<TestObject>::GetTypeString(), "PPtr<TestObject>");
    EXPECT_STREQ(ImmediatePtr<EditorExtension>::GetTypeString(), "PPtr<EditorExtension>");
    // Compares addresses, not text: the name is built once and the same storage is returned again.
    EXPECT_EQ(PPtr<TestObject>::GetTypeString(), PPtr<TestObject>::GetTypeString());
}

TEST(ImmediatePtr, UnresolvedIdBecomesThePointerOnFirstUse)
{
    TestObject* object = CreateObjectOfType<TestObject>();
    const InstanceID instanceID = object->GetInstanceID();

    ImmediatePtr<TestObject> reference;
    reference.SetInstanceID(instanceID);
    // Instance ids are even, so the low bit is free to mark an unresolved id. Going through
    // uint32_t keeps a negative id from filling the upper half: -12 becomes 0xFFFFFFF4 and is
    // stored as 0xFFFFFFF5. An object's address is aligned and has that bit clear.
    EXPECT_EQ(reference.GetWord(), uint64_t(uint32_t(instanceID)) | 1);
    EXPECT_FALSE(reference.IsResolved());
    EXPECT_EQ(reference.GetInstanceID(), instanceID);

    EXPECT_EQ(reference.Get(), object);
    EXPECT_TRUE(reference.IsResolved());
    EXPECT_EQ(reference.GetWord(), reinterpret_cast<uint64_t>(object));
    EXPECT_EQ(reference.GetInstanceID(), instanceID);

    ImmediatePtr<TestObject> gone;
    gone.SetInstanceID(-9999998);
    EXPECT_EQ(gone.Get(), nullptr);
    // A failed lookup is stored too: the word becomes 0 and the id is lost, unlike in a PPtr.
    EXPECT_EQ(gone.GetWord(), 0u);
    DestroySingleObject(object);
}

TEST(PPtr, InMemoryFormIsTheInstanceIdAndZero)
{
    const FileAndPathID serialized = InstanceIDToSerializedForm(-12, 0);
    // Without the file flag the id itself goes in the file id slot: -12 is 0xFFFFFFF4, low byte
    // first. Reading back ignores the path id, as the 99 below shows.
    EXPECT_EQ(SerializedBytes(serialized), (std::vector<uint8_t>{0xF4, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    EXPECT_EQ(SerializedFormToInstanceID(FileAndPathID{-12, 0}, 0), -12);
    EXPECT_EQ(SerializedFormToInstanceID(FileAndPathID{-12, 99}, 0), -12);
}

TEST(PPtr, FileFormUsesLocalIdsAndExternalReferences)
{
    MemoryFile levelA({{5, TestObject::kClassID}});
    MemoryFile levelB({{7, TestObject::kClassID}});
    PersistentManager& manager = GetPersistentManager();
    PPtrTestFileAttachment attachedA("pptr-levelA", levelA);
    PPtrTestFileAttachment attachedB("pptr-levelB", levelB);
    const InstanceID inA = manager.GetInstanceIDOfLocalID("pptr-levelA", 5);
    const InstanceID inB = manager.GetInstanceIDOfLocalID("pptr-levelB", 7);
    EXPECT_GT(inA, 0);
    EXPECT_EQ(inA % 2, 0);
    EXPECT_EQ(manager.GetInstanceIDOfLocalID("pptr-levelA", 5), inA);

    std::vector<std::string> externals;
    // Opens the context that the conversions below depend on: file id 0 means this file, and
    // higher ones count from 1 in externals.
    manager.BeginFileTransfer("pptr-levelA", &externals);
    const uint32_t flags = kTransferReadWriteFromSerializedFile;
    EXPECT_EQ(SerializedBytes(InstanceIDToSerializedForm(inA, flags)), SerializedBytes({0, 5}));
    // Writing a reference into another file adds that file's path to externals, which is what lets
    // {1, 7} be read back below.
    EXPECT_EQ(SerializedBytes(InstanceIDToSerializedForm(inB, flags)), SerializedBytes({1, 7}));
    EXPECT_EQ(externals, std::vector<std::string>{"pptr-levelB"});
    EXPECT_EQ(SerializedBytes(InstanceIDToSerializedForm(0, flags)), SerializedBytes({0, 0}));
    // A runtime object belongs to no file, so a reference to it is written as none.
    EXPECT_EQ(SerializedBytes(InstanceIDToSerializedForm(-12, flags)), SerializedBytes({0, 0}));

    EXPECT_EQ(SerializedFormToInstanceID({0, 5}, flags), inA);
    EXPECT_EQ(SerializedFormToInstanceID({1, 7}, flags), inB);
    EXPECT_EQ(SerializedFormToInstanceID({1, 0}, flags), 0);
    // Just one external file is listed, so file id 2 names nothing and gives 0; so does path id 0
    // in a known file.
    EXPECT_EQ(SerializedFormToInstanceID({2, 7}, flags), 0);
    manager.EndFileTransfer();
}

TEST(PPtr, PersistentObjectsLoadOnFirstDereference)
{
    // NamedObject is abstract and cannot be created, so local id 4 is not available and its
    // reference gives null.
    MemoryFile file({{3, TestObject::kClassID}, {4, NamedObject::kClassID}});
    PersistentManager& manager = GetPersistentManager();
    PPtrTestFileAttachment attached("pptr-assets", file);
    const InstanceID stored = manager.GetInstanceIDOfLocalID("pptr-assets", 3);
    const InstanceID abstract = manager.GetInstanceIDOfLocalID("pptr-assets", 4);

    EXPECT_TRUE(IsObjectAvailable(stored));
    EXPECT_FALSE(IsObjectAvailable(abstract));
    EXPECT_EQ(FindObjectInMap(stored), nullptr);

    // An unresolved immediate reference reports its id without loading.
    ImmediatePtr<TestObject> immediate;
    immediate.SetInstanceID(stored);
    EXPECT_EQ(immediate.GetInstanceID(), stored);
    EXPECT_EQ(file.Reads(), 0);

    PPtr<TestObject> reference(stored);
    TestObject* loaded = reference.Get();
    ASSERT_NE(loaded, nullptr);
    // The first use reads the object from the file. Later uses, including the immediate reference
    // made earlier, find it in the object map, so the count stays at 1.
    EXPECT_EQ(file.Reads(), 1);
    EXPECT_TRUE(loaded->IsPersistent());
    EXPECT_EQ(loaded->GetInstanceID(), stored);
    EXPECT_EQ(immediate.Get(), loaded);
    EXPECT_EQ(reference.Get(), loaded);
    EXPECT_EQ(file.Reads(), 1);
    EXPECT_EQ(DereferencePPtr(abstract), nullptr);

    // Destroyed through the object model, it is forgotten and not read again.
    DestroySingleObject(loaded);
    EXPECT_EQ(reference.Get(), nullptr);
    EXPECT_EQ(file.Reads(), 1);
}

TEST(PPtr, IdsMissingFromTheMapAndFromEveryFileAreNone)
{
    // The first miss makes the persistent manager; a manager made here goes again at the end.
    const bool hadManager = GetPersistentManagerPtr() != nullptr;
    // Positive and even like the ids given to objects in files, so a miss in the map goes on to
    // the persistent manager.
    constexpr InstanceID kFileObjectID = 987654;
    EXPECT_EQ(DereferencePPtr(kFileObjectID), nullptr);
    EXPECT_FALSE(IsObjectAvailable(kFileObjectID));
    EXPECT_EQ(ReadPersistentObjectThreaded(kFileObjectID), nullptr);
    // Forgetting an id no file maps is harmless.
    DestroyObjectByInstanceID(kFileObjectID);
    EXPECT_EQ(DereferencePPtr(-999998), nullptr);
    if (!hadManager)
        DestroyPersistentManager();
}
