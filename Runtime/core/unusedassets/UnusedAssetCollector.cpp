/*
 * Frees loaded objects that no root reaches, in phases that CollectUnusedAssets runs and times on
 * one collector. A snapshot of the object map becomes a table whose roots are marked and stacked.
 * An id-to-slot mapping is then built for the entries still unmarked. Marking drains the stack,
 * each scan turning references into ids that are looked up and stacked in turn, and what stays
 * unmarked is deleted by id. The order is fixed, and so are the table's slots after the snapshot,
 * since mapping and stack both hold slot numbers.
 */
#include "Runtime/core/unusedassets/UnusedAssetCollector.h"

#include <chrono>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/DenseHashMap.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/serialize/LabelAllocator.h"
#include "Runtime/serialize/RemapPPtrTransfer.h"

namespace
{
constexpr uint32_t kHideFlagDontUnload = 4;
constexpr uint32_t kCollectorTransferFlags = 0x2002000;

// The low 12 bits hold the class id, so only ids up to 4095 survive the mask intact; the state
// bits sit above them.
constexpr uint32_t kClassIDBits = 0xFFF;
constexpr uint32_t kMarkedBit = 1u << 29;
constexpr uint32_t kPersistentBit = 1u << 30;

UnusedAssetScriptingFunctions gScripting;

// Marked, never scanned: what these hold keeps nothing alive on its own.
bool IsLeafClass(ClassID classID)
{
    switch (classID)
    {
    case 27: case 28: case 43: case 78: case 84: case 89: case 94: case 115:
    case 117: case 142: case 147: case 149: case 150: case 158: case 171:
        return true;
    default:
        return false;
    }
}

template <class T>
using LabelledVector = std::vector<T, LabelAllocator<T>>;

using Clock = std::chrono::steady_clock;

float ElapsedMilliseconds(Clock::time_point begin, Clock::time_point end)
{
    // Seconds first, then milliseconds: 2,500,000 ns becomes 0.0025 s and is returned as 2.5.
    const double nanoseconds = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(end - begin).count());
    return static_cast<float>(nanoseconds * 1e-9) * 1000.0f;
}

class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    struct Entry
    {
        Object* object;
        uint32_t bits; // class id, marked, persistent
    };

    GenericSlowGarbageCollector() : m_Transfer(kCollectorTransferFlags, false)
    {
        m_IDMap.SetEmptyKey(-1);
        m_IDMap.SetDeletedKey(-2);
        m_Transfer.SetGenerateIDFunctor(this);
    }

    // Uses the remapping hook only to observe references: the id is marked and handed back
    // unchanged, so scanning does not redirect them.
    InstanceID RemapID(InstanceID instanceID, uint32_t) override
    {
        MarkInstanceID(instanceID);
        return instanceID;
    }

    void MarkObject(Object* object)
    {
        if (object != nullptr)
            MarkInstanceID(object->GetInstanceID());
    }

    void MarkInstanceID(InstanceID instanceID)
    {
        // A miss means the id is 0, is not in the table, or belongs to an entry marked before the
        // mapping was built. None of these needs work here.
        const int index = Lookup(instanceID);
        if (index < 0)
            return;
        Entry& entry = m_Table[index];
        // Stops reference cycles: an entry is stacked at most once, so the marking loop ends.
        if (entry.bits & kMarkedBit)
            return;
        SetMarked(index);
    }

    void FindLiveObjects()
    {
        m_Table.reserve(gObjectMap->Size());
        m_MarkStack.reserve(gObjectMap->Size());
        for (auto& pair : *gObjectMap)
        {
            Object* object = pair.second;
            uint32_t bits = static_cast<uint32_t>(object->GetClassID()) & kClassIDBits;
            if (object->IsPersistent())
                bits |= kPersistentBit;
            m_Table.push_back(Entry{object, bits});
        }

        // Roots are stacked while the table is still being compacted. This works because a removal
        // only rewrites slot j and shortens the tail, while the slots stacked so far are all below
        // j.
        size_t j = 0;
        while (j < m_Table.size())
        {
            Object& object = *m_Table[j].object;
            const ClassID classID = object.GetClassID();
            const bool dontUnload = (object.GetHideFlags() & kHideFlagDontUnload) != 0;
            bool root;
            if (object.IsPersistent())
            {
                // Other persistent objects, game objects and transforms included, need a reference
                // to survive.
                root = classID == ClassIDs::kAssetBundle || dontUnload;
            }
            else if (classID == GameObject::kClassID || classID == Transform::kClassID)
            {
                // Scene hierarchy objects are never collected and never looked up.
                m_Table[j] = m_Table.back();
                m_Table.pop_back();
                // j stays put, as its slot now holds the former last entry, which has not been
                // examined yet.
                continue;
            }
            else if (classID == ClassIDs::kScriptBehaviour)
            {
                root = static_cast<Component&>(object).GetGameObjectInstanceID() != 0 || dontUnload;
            }
            else
            {
                // Remaining non-persistent components are roots, so what they reference survives
                // although their game objects have left the table. A non-persistent object of
                // another kind needs a reference, unless it is a bundle or has the hide flag.
                root = object.IsDerivedFromClass(Component::kClassID) || classID == ClassIDs::kAssetBundle ||
                       dontUnload;
            }
            if (root)
                SetMarked(static_cast<int>(j));
            ++j;
        }
    }

    void CreateObjectMapping()
    {
        // The first pass finds the largest positive id among unmarked entries. Ids of 0 or below
        // cannot index an array, so they go to the hash map.
        InstanceID largest = 0;
        for (size_t i = 0; i < m_Table.size(); ++i)
        {
            if (m_Table[i].bits & kMarkedBit)
                continue;
            const InstanceID instanceID = m_Table[i].object->GetInstanceID();
            if (instanceID <= 0)
                m_IDMap.Insert({instanceID, static_cast<int32_t>(i)});
            else if (instanceID > largest)
                largest = instanceID;
        }
        // With a largest id of 500 the array gets 501 slots, so an id is its own position and -1
        // means no entry. From 64000 on, positive ids go to the hash map too.
        m_UseDirectIndex = largest < kDirectIndexLimit;
        if (m_UseDirectIndex)
            m_DirectIndex.assign(static_cast<size_t>(largest) + 1, -1);
        for (size_t i = 0; i < m_Table.size(); ++i)
        {
            if (m_Table[i].bits & kMarkedBit)
                continue;
            const InstanceID instanceID = m_Table[i].object->GetInstanceID();
            if (instanceID <= 0)
                continue;
            if (m_UseDirectIndex)
                m_DirectIndex[instanceID] = static_cast<int32_t>(i);
            else
                m_IDMap.Insert({instanceID, static_cast<int32_t>(i)});
        }
    }

    void MarkObjects()
    {
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            MarkObject(GetManagerFromContext(slot));

        if (gScripting.begin != nullptr)
        {
            // Ids reported by scripting come back to this collector's MarkInstanceID, so the
            // mapping must exist by now. The end call waits until the stack is drained, because
            // scanning a script component calls fromBehaviour.
            gScripting.begin(static_cast<int>(m_Table.size()) * 2, &MarkFromScripting, this);
            if (gScripting.fromStatics != nullptr)
                gScripting.fromStatics();
        }

        while (!m_MarkStack.empty())
        {
            const int index = m_MarkStack.back();
            m_MarkStack.pop_back();
            Scan(*m_Table[index].object);
        }

        if (gScripting.begin != nullptr && gScripting.end != nullptr)
            gScripting.end();
    }

    void DeleteObjects()
    {
        LabelledVector<InstanceID> deletion{LabelAllocator<InstanceID>(kMemDynamicArray)};
        LabelledVector<InstanceID> behaviours{LabelAllocator<InstanceID>(kMemDynamicArray)};
        for (const Entry& entry : m_Table)
        {
            if (entry.bits & kMarkedBit)
                continue;
            deletion.push_back(entry.object->GetInstanceID());
            if ((entry.bits & kClassIDBits) == ClassIDs::kScriptBehaviour)
                behaviours.push_back(deletion.back());
        }
        if (gScripting.willUnloadScriptObject != nullptr)
        {
            for (InstanceID instanceID : behaviours)
            {
                // Looked up again by id, so a component that has left the map since the ids were
                // gathered is skipped.
                if (Object* behaviour = FindObjectInMap(instanceID))
                    gScripting.willUnloadScriptObject(*behaviour);
            }
        }
        // One batch under the lock; persistent objects stay known to the persistent manager
        // and can be loaded again.
        DeleteObjectsByInstanceID(deletion.data(), static_cast<int>(deletion.size()));
    }

private:
    static void MarkFromScripting(void* collector, int32_t instanceID)
    {
        static_cast<GenericSlowGarbageCollector*>(collector)->MarkInstanceID(instanceID);
    }

    // Leaf classes get the bit, which spares them from deletion, but are not stacked. Callers pass
    // only unmarked entries; otherwise one could be stacked twice.
    void SetMarked(int index)
    {
        Entry& entry = m_Table[index];
        entry.bits |= kMarkedBit;
        if (!IsLeafClass(static_cast<ClassID>(entry.bits & kClassIDBits)))
            m_MarkStack.push_back(index);
    }

    int Lookup(InstanceID instanceID) const
    {
        if (instanceID == 0)
            return -1;
        if (m_UseDirectIndex && instanceID > 0)
        {
            // An id above the largest mapped one, such as 900 with 501 slots, has no entry left to
            // mark.
            if (static_cast<size_t>(instanceID) >= m_DirectIndex.size())
                return -1;
            return m_DirectIndex[instanceID];
        }
        auto found = const_cast<DenseHashMap<InstanceID, int32_t>&>(m_IDMap).Find(instanceID);
        if (found == const_cast<DenseHashMap<InstanceID, int32_t>&>(m_IDMap).end())
            return -1;
        return found->second;
    }

    void Scan(Object& object)
    {
        switch (object.GetClassID())
        {
        case GameObject::kClassID:
        {
            GameObject& gameObject = static_cast<GameObject&>(object);
            for (const ComponentPair& pair : gameObject.GetComponentContainerInternal())
                MarkInstanceID(pair.component.GetInstanceID());
            break;
        }
        case Transform::kClassID:
        {
            Transform& transform = static_cast<Transform&>(object);
            // Owner, children and parent are all followed, so reaching one transform of a
            // persistent hierarchy keeps the whole hierarchy, and through each game object its
            // components.
            MarkInstanceID(transform.GetGameObjectInstanceID());
            for (int i = 0; i < transform.GetChildrenCount(); ++i)
                MarkObject(&transform.GetChild(i));
            MarkObject(transform.GetParent());
            break;
        }
        case ClassIDs::kScriptBehaviour:
            object.VirtualTransferRemapPPtrs(m_Transfer);
            if (gScripting.fromBehaviour != nullptr)
                gScripting.fromBehaviour(object);
            break;
        default:
            object.VirtualTransferRemapPPtrs(m_Transfer);
            break;
        }
    }

    DenseHashMap<InstanceID, int32_t> m_IDMap;
    LabelledVector<int32_t> m_DirectIndex{LabelAllocator<int32_t>(kMemTempAlloc)};
    bool m_UseDirectIndex = false;
    LabelledVector<Entry> m_Table{LabelAllocator<Entry>(kMemTempAlloc)};
    LabelledVector<int32_t> m_MarkStack{LabelAllocator<int32_t>(kMemTempAlloc)};
    RemapPPtrTransfer m_Transfer;
};
}

void SetUnusedAssetScriptingFunctions(const UnusedAssetScriptingFunctions& functions)
{
    gScripting = functions;
}

const UnusedAssetScriptingFunctions& GetUnusedAssetScriptingFunctions()
{
    return gScripting;
}

void CollectUnusedAssets()
{
    const Clock::time_point start = Clock::now();
    const int objectsAtStart = static_cast<int>(gObjectMap->Size());
    GenericSlowGarbageCollector collector;

    collector.FindLiveObjects();
    const Clock::time_point liveFound = Clock::now();
    collector.CreateObjectMapping();
    const Clock::time_point mapped = Clock::now();
    collector.MarkObjects();
    const Clock::time_point marked = Clock::now();

    // The check only logs. An object loaded during marking is missing from the table, so this pass
    // neither marks nor deletes it.
    if (static_cast<int>(gObjectMap->Size()) != objectsAtStart)
        LogError("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or crashes.");

    collector.DeleteObjects();
    const Clock::time_point deleted = Clock::now();
    // Counted before files are unloaded, so the difference covers the phases up to deletion: 1000
    // at the start and 940 here prints 60.
    const int objectsBeforeUnload = static_cast<int>(gObjectMap->Size());
    // The deleted objects stay known to the persistent manager: a later reference reopens
    // their file.
    GetPersistentManager().UnloadUnusedSerializedFiles();
    const Clock::time_point end = Clock::now();

    PrintConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                 objectsAtStart - objectsBeforeUnload, static_cast<int>(gObjectMap->Size()));
    // The total also covers unloading serialized files, which has no figure of its own, so the
    // four phases can add up to less.
    PrintConsole("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: "
                 "%f ms)\n\n",
                 ElapsedMilliseconds(start, end), ElapsedMilliseconds(start, liveFound),
                 ElapsedMilliseconds(liveFound, mapped), ElapsedMilliseconds(mapped, marked),
                 ElapsedMilliseconds(marked, deleted));
}
