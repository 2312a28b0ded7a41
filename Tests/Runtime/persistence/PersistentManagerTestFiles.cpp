/*
 * Implements the test assets and the in-memory file that the persistent manager's tests load from.
 * The asset callbacks record when and on which thread the manager ran them, so tests can check the
 * order of consistency checks and awakes. TestFile answers the manager's questions from a plain
 * list of stored objects and counts reads. ReleaseTestFile undoes what a test left in the
 * process-wide manager.
 */
#include "Tests/Runtime/persistence/PersistentManagerTestFiles.h"

#include <set>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace PersistentTests
{
namespace
{
// One callback slot registers all of them; the component registers its engine base first.
void RegisterPersistentTestClasses()
{
    PersistentTestAsset::RegisterClass();
    PersistentTestManager::RegisterClass();
    PersistentTestComponent::RegisterClass();
    PersistentFileAsset::RegisterClass();
}

// The bool exists for its initializer, which queues the registration during static initialisation,
// before any test runs.
const bool gPersistentManagerTestFilesRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(PersistentFileAsset::kClassID, &RegisterPersistentTestClasses, nullptr, nullptr, nullptr);
});
}

template <class TransferFunction>
void PersistentFileAsset::Transfer(TransferFunction& transfer)
{
    // Super brings in m_Name. The fields here and their order match kFileAssetTypesJson, which
    // describes the written files, so a change to one needs the same change in the other.
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Other);
    transfer.Transfer(m_Dependency, "m_Dependency", kFollowReferenceMetaFlag);
}
IMPLEMENT_OBJECT_SERIALIZE(PersistentFileAsset)

const char* const kFileAssetTypesJson = R"([
  {"class": "PersistentFileAsset", "classID": 211, "fields": [
    {"name": "m_Name", "type": "string"},
    {"name": "m_Value", "type": "int"},
    {"name": "m_Other", "type": "PPtr<Object>"},
    {"name": "m_Dependency", "type": "PPtr<Object>"}]}
])";

void PersistentTestAsset::AwakeFromLoad(AwakeFromLoadMode mode)
{
    m_AwakeModes.push_back(mode);
    m_Steps += 'a';
    sAwakeOrder.push_back(GetInstanceID());
}

void PersistentTestAsset::CheckConsistency()
{
    m_Steps += 'c';
    // A size of 0 proves that this object was checked before any test asset woke.
    m_AwakesBeforeCheck = sAwakeOrder.size();
}

void PersistentTestAsset::AwakeFromLoadThreaded()
{
    ++m_ThreadedAwakes;
    m_ThreadedAwakeOnMainThread = IsMainThread();
}

TestFile::TestFile(std::vector<StoredObject> objects, std::vector<std::string> externals)
    : m_Objects(std::move(objects))
{
    for (std::string& path : externals)
    {
        FileReference reference;
        // Order matters: the first path is reached as file id 1 in a stored reference, since 0
        // stands for the file itself.
        reference.pathName = std::move(path);
        m_Externals.push_back(std::move(reference));
    }
}

const StoredObject* TestFile::Find(LocalIdentifierInFile localID) const
{
    // Destroyed entries are found as well. Callers that care look at the flag themselves.
    for (const StoredObject& stored : m_Objects)
    {
        if (stored.localID == localID)
            return &stored;
    }
    return nullptr;
}

void TestFile::GetAllLocalIDs(std::vector<LocalIdentifierInFile>& output) const
{
    for (const StoredObject& stored : m_Objects)
    {
        const ClassRecord* record = GetRegisteredClass(stored.classID);
        // Objects whose class is unregistered or has no factory are left out, since they could not
        // be created.
        if (!stored.destroyed && record != nullptr && record->factory != nullptr)
            output.push_back(stored.localID);
    }
}

ClassID TestFile::GetClassID(LocalIdentifierInFile localID) const
{
    const StoredObject* stored = Find(localID);
    return stored != nullptr ? stored->classID : kNoClassID;
}

bool TestFile::IsAvailable(LocalIdentifierInFile localID) const
{
    const StoredObject* stored = Find(localID);
    return stored != nullptr && !stored->destroyed;
}

bool TestFile::ReadObject(LocalIdentifierInFile localID, Object& object)
{
    // Counted before the lookup, so attempts at unknown ids count too.
    ++m_Reads;
    const StoredObject* stored = Find(localID);
    // A stored object of another class, such as the test manager or component, counts as read with
    // nothing filled in. An unknown id is a failure.
    if (stored == nullptr || !object.IsDerivedFromClass(PersistentTestAsset::kClassID))
        return stored != nullptr;
    auto& asset = static_cast<PersistentTestAsset&>(object);
    asset.m_Value = stored->value;
    // The stored pair is resolved relative to the file the manager is currently reading, so this
    // works only during a read the manager started.
    asset.m_Reference = GetPersistentManager().LocalRefToInstanceID(stored->referenceFileID, stored->referencePathID);
    return true;
}

bool TestFile::MarkDestroyed(LocalIdentifierInFile localID)
{
    for (StoredObject& stored : m_Objects)
    {
        if (stored.localID == localID)
        {
            // The entry stays in the list with its flag set, which lets tests inspect it
            // afterwards.
            stored.destroyed = true;
            return true;
        }
    }
    return false;
}

void ReleaseTestFile(const std::string& path)
{
    PersistentManager& manager = GetPersistentManager();
    std::set<InstanceID> loaded;
    // Ids are gathered into a set of their own first, because destroying an object changes the
    // manager's tables.
    manager.CollectLoadedObjectsOfFile(path, loaded);
    for (InstanceID instanceID : loaded)
        DestroySingleObject(FindObjectInMapLocked(instanceID));
    // Destroying a persistent object marks it in its file, so the file must still be attached
    // until the loop is done. Mappings go next, and closing comes last.
    manager.ForgetFileObjects(path);
    manager.CloseFile(path);
}
}
