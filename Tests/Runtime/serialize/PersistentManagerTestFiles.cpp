#include "Tests/Runtime/serialize/PersistentManagerTestFiles.h"

#include "Runtime/core/threads/CurrentThread.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace PersistentTests
{
namespace
{
// The initializer of this constant adds the registration before main runs; the constant itself is
// never read.
const bool gRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(PersistentTestAsset::kClassID, &PersistentTestAsset::RegisterClass, nullptr, nullptr,
                           nullptr);
    RegisterClassCallbacks(PersistentTestManager::kClassID, &PersistentTestManager::RegisterClass, nullptr, nullptr,
                           nullptr);
    RegisterClassCallbacks(PersistentTestComponent::kClassID, &PersistentTestComponent::RegisterClass, nullptr,
                           nullptr, nullptr);
});
}

void PersistentTestAsset::AwakeFromLoad(AwakeFromLoadMode mode)
{
    m_AwakeModes.push_back(mode);
    sAwakeOrder.push_back(GetInstanceID());
}

void PersistentTestAsset::AwakeFromLoadThreaded()
{
    // Counted apart from m_AwakeModes, so a test can tell the threaded step from the main awake.
    ++m_ThreadedAwakes;
    m_ThreadedAwakeOnMainThread = IsMainThread();
}

TestFile::TestFile(std::vector<StoredObject> objects, std::vector<std::string> externals)
    : m_Objects(std::move(objects))
{
    for (std::string& path : externals)
    {
        FileReference reference;
        // The list was taken by value, so each path can be moved out of it.
        reference.pathName = std::move(path);
        m_Externals.push_back(std::move(reference));
    }
}

// Returns destroyed entries too; callers that care test the flag themselves. The pointer leads
// into m_Objects.
const StoredObject* TestFile::Find(LocalIdentifierInFile localID) const
{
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
        // An object is listed only if its class is registered and has a factory, so a class that
        // can't be instantiated is left out.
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
    // Counted before the lookup, so failed reads count as well.
    ++m_Reads;
    const StoredObject* stored = Find(localID);
    // An object of another class reads as a success with no fields filled in; only an unknown ID
    // fails.
    if (stored == nullptr || !object.IsDerivedFromClass(PersistentTestAsset::kClassID))
        return stored != nullptr;
    auto& asset = static_cast<PersistentTestAsset&>(object);
    asset.m_Value = stored->value;
    // The stored pair of file and path IDs is local to this file and has to become an instance ID
    // of the running process.
    asset.m_Reference = GetPersistentManager().LocalRefToInstanceID(stored->referenceFileID, stored->referencePathID);
    return true;
}

bool TestFile::MarkDestroyed(LocalIdentifierInFile localID)
{
    for (StoredObject& stored : m_Objects)
    {
        if (stored.localID == localID)
        {
            // The entry stays in the list: GetClassID still answers for it, while IsAvailable and
            // GetAllLocalIDs no longer do.
            stored.destroyed = true;
            return true;
        }
    }
    return false;
}
}
