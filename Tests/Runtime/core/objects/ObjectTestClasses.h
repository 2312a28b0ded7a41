// Classes the object-model tests create. Engine classes that this player does not build
// yet are stood in for under their real ids and names, only where the real one is absent.
#pragma once

#include "Runtime/camera/RenderSettings.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/objects/EditorExtension.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Runtime/textures/Texture2D.h"

namespace ObjectTestClasses
{
using Transform = ::Transform;

using Texture2D = ::Texture2D;
using LightmapSettings = ::LightmapSettings;

// A concrete object of a free class id, for creation and destruction tests.
class TestObject : public EditorExtension
{
    DECLARE_OBJECT_CLASS(TestObject, EditorExtension, 200, false)
public:
    TestObject(MemLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) { ++sLiveCount; }
    ~TestObject() override { --sLiveCount; }
    static inline int sLiveCount = 0;
};

// A named asset of a free class id.
class TestNamedAsset : public NamedObject
{
    DECLARE_OBJECT_CLASS(TestNamedAsset, NamedObject, 201, false)
public:
    using NamedObject::NamedObject;
};

// The engine's own render settings: the scene-manager tests need one level manager class.
using RenderSettings = ::RenderSettings;


// Registers every class above that the engine has not registered itself.
void RegisterStandInClasses();
}

#include <vector>

#include "Runtime/persistence/PersistentManager.h"

namespace ObjectTestClasses
{
// A data file held in memory: its objects are (local id, class id) with no stored fields.
class MemoryFile : public PersistentFileSource
{
public:
    struct Entry
    {
        LocalIdentifierInFile localID;
        ClassID classID;
    };
    explicit MemoryFile(std::vector<Entry> entries) : m_Entries(std::move(entries)) {}

    void GetAllLocalIDs(std::vector<LocalIdentifierInFile>& output) const override
    {
        for (const Entry& entry : m_Entries)
        {
            const ClassRecord* record = GetRegisteredClass(entry.classID);
            if (record != nullptr && record->factory != nullptr)
                output.push_back(entry.localID);
        }
    }
    ClassID GetClassID(LocalIdentifierInFile localID) const override
    {
        for (const Entry& entry : m_Entries)
        {
            if (entry.localID == localID)
                return entry.classID;
        }
        return kNoClassID;
    }
    bool ReadObject(LocalIdentifierInFile, Object&) override
    {
        ++m_Reads;
        return true;
    }
    int Reads() const { return m_Reads; }

private:
    std::vector<Entry> m_Entries;
    int m_Reads = 0;
};
}
