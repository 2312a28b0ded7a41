// Small data files held in memory for the persistent manager's tests: objects of one test
// asset class with a value and one stored reference (m_FileID, m_PathID), and the file's
// external references. Reading resolves the reference the way a transfer does.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/serialize/SerializeMacros.h"

namespace PersistentTests
{
class PersistentTestAsset : public NamedObject
{
    DECLARE_OBJECT_CLASS(PersistentTestAsset, NamedObject, 216, false)
public:
    using NamedObject::NamedObject;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    void CheckConsistency() override;

    int m_Value = 0;
    InstanceID m_Reference = 0;
    std::vector<int> m_AwakeModes;
    // 'c' for each consistency check, 'a' for each main-thread awake, in order.
    std::string m_Steps;
    // How many awakes of any test asset had run when this one was last checked.
    size_t m_AwakesBeforeCheck = 0;
    int m_ThreadedAwakes = 0;
    bool m_ThreadedAwakeOnMainThread = false;

    // Every main-thread awake in the order it happened, for order tests.
    static inline std::vector<InstanceID> sAwakeOrder;
};

// A scene manager and a component, for the order in which loaded objects are awoken.
class PersistentTestManager : public LevelGameManager
{
    DECLARE_OBJECT_CLASS(PersistentTestManager, LevelGameManager, 217, false)
public:
    using LevelGameManager::LevelGameManager;
    void AwakeFromLoad(AwakeFromLoadMode) override { PersistentTestAsset::sAwakeOrder.push_back(GetInstanceID()); }
};

class PersistentTestComponent : public Component
{
    DECLARE_OBJECT_CLASS(PersistentTestComponent, Component, 219, false)
public:
    using Component::Component;
    void AwakeFromLoad(AwakeFromLoadMode) override { PersistentTestAsset::sAwakeOrder.push_back(GetInstanceID()); }
};

// An asset read from real serialized files through its transfer: a value and a reference.
class PersistentFileAsset : public NamedObject
{
    DECLARE_OBJECT_CLASS(PersistentFileAsset, NamedObject, 211, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    using NamedObject::NamedObject;
    void AwakeFromLoad(AwakeFromLoadMode mode) override { m_AwakeModes.push_back(mode); }

    int m_Value = 0;
    PPtr<Object> m_Other;
    PPtr<Object> m_Dependency; // followed when collecting what the asset depends on
    std::vector<int> m_AwakeModes;
};

// The writer's type description of PersistentFileAsset.
extern const char* const kFileAssetTypesJson;

struct StoredObject
{
    LocalIdentifierInFile localID;
    int value;
    int32_t referenceFileID = 0;
    LocalIdentifierInFile referencePathID = 0;
    ClassID classID = PersistentTestAsset::kClassID;
    bool destroyed = false;
};

class TestFile : public PersistentFileSource
{
public:
    TestFile(std::vector<StoredObject> objects, std::vector<std::string> externals = {});

    void GetAllLocalIDs(std::vector<LocalIdentifierInFile>& output) const override;
    ClassID GetClassID(LocalIdentifierInFile localID) const override;
    bool IsAvailable(LocalIdentifierInFile localID) const override;
    bool ReadObject(LocalIdentifierInFile localID, Object& object) override;
    int GetExternalReferenceCount() const override { return static_cast<int>(m_Externals.size()); }
    FileReference GetExternalReference(int index) const override { return m_Externals[index]; }
    void AddExternalReference(const FileReference& reference) override { m_Externals.push_back(reference); }
    bool MarkDestroyed(LocalIdentifierInFile localID) override;

    int Reads() const { return m_Reads.load(); }
    const StoredObject* Find(LocalIdentifierInFile localID) const;

private:
    std::vector<StoredObject> m_Objects;
    std::vector<FileReference> m_Externals;
    std::atomic<int> m_Reads{0};
};

// Destroys what the manager loaded from the file, forgets its objects and closes it: leaves
// the process's manager as the test found it.
void ReleaseTestFile(const std::string& path);
}
