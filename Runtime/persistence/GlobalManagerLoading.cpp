/*
 * Fills the manager context, a table indexed by slot, with the live manager object that matches
 * each slot's class id. PreloadGlobalManagers fetches five slots from a file and stops at the
 * first failure. PlayerLoadGlobalManagers goes through the global slots, creates from code those
 * the file does not list, then lets ValidateManagerContext rebuild the table from the live
 * objects. CollectManagersIntoContext rebuilds it too, but by exact class and with missing
 * managers created. Both loaders return an empty string on success and a message on failure.
 */
#include "Runtime/persistence/GlobalManagerLoading.h"

#include <algorithm>
#include <utility>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/serialize/AwakeQueue.h"

namespace
{
using ManagerEntry = std::pair<ClassID, InstanceID>;

// The file's objects deriving from GlobalGameManager, sorted by class id.
std::vector<ManagerEntry> ListGlobalManagersOfFile(const std::string& fileName)
{
    std::vector<ManagerEntry> managers;
    PersistentManager& persistentManager = GetPersistentManager();
    // Held while the file is looked up and its local ids are turned into instance ids, and
    // released before the sort, which touches only the local list.
    persistentManager.Lock();
    if (PersistentFileSource* file = persistentManager.GetSerializedFile(fileName))
    {
        std::vector<LocalIdentifierInFile> localIDs;
        file->GetAllLocalIDs(localIDs);
        for (LocalIdentifierInFile localID : localIDs)
        {
            const ClassID classID = file->GetClassID(localID);
            // Class ids that are not registered are skipped before the derivation test.
            if (GetRegisteredClass(classID) != nullptr && IsDerivedFrom(classID, GlobalGameManager::kClassID))
                managers.emplace_back(classID, persistentManager.GetInstanceIDOfLocalID(fileName, localID));
        }
    }
    persistentManager.Unlock();
    // Stable, so entries of one class keep the file's order and FindManagerOfClass returns the
    // first listed: ids 12 then 8 of the same class give 12.
    std::stable_sort(managers.begin(), managers.end(),
                     [](const ManagerEntry& a, const ManagerEntry& b) { return a.first < b.first; });
    return managers;
}

InstanceID FindManagerOfClass(const std::vector<ManagerEntry>& managers, ClassID classID)
{
    for (const ManagerEntry& entry : managers)
    {
        if (entry.first == classID)
            return entry.second;
    }
    // 0 stands for no entry; PlayerLoadGlobalManagers tests for it to decide whether to create the
    // manager.
    return 0;
}

Object* CreateManagerFromCode(ClassID classID)
{
    Object* manager = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (manager == nullptr)
        return nullptr;
    // Defaults are set before the awake call, which takes the place of the one a loaded object
    // would get.
    manager->Reset();
    manager->AwakeFromLoad(kAwakeDefault);
    manager->SetName(ClassIDToName(classID));
    return manager;
}

// Rebuilds every slot from the live managers, whatever the loaders stored there, and returns the
// problems joined into one string, empty if there are none.
std::string ValidateManagerContext()
{
    std::vector<Object*> managers;
    FindObjectPointersOfClassID(GameManager::kClassID, &managers, false);
    ManagerContext& context = GetManagerContext();
    std::string error;
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        context.m_Managers[slot] = nullptr;
        const ClassID classID = context.m_ManagerClassIDs[slot];
        if (classID == kNoClassID)
            continue;
        Object* found = nullptr;
        int count = 0;
        for (Object* manager : managers)
        {
            // Accepts derived classes, so an instance of a subclass fills the slot of its base and
            // also counts towards "too many".
            if (manager->IsDerivedFromClass(classID))
            {
                found = manager;
                ++count;
            }
        }
        // Only exactly one match fills a slot; with none or several it stays null. That is an
        // error for the global slots alone, since the slots after them may lack a manager at this
        // point.
        if (count == 1)
            context.m_Managers[slot] = found;
        else if (slot < kGlobalManagerSlotCount && count == 0)
            error += std::string(" Missing ") + ClassIDToName(classID);
        else if (slot < kGlobalManagerSlotCount)
            error += std::string(" Too many instances of ") + ClassIDToName(classID);
    }
    return error;
}
}

std::string PreloadGlobalManagers(const std::string& fileName)
{
    static const int kPreloadSlots[] = {kPlayerSettingsSlot, kInputManagerSlot, kBuildSettingsSlot,
                                        kGraphicsSettingsSlot, kQualitySettingsSlot};
    const std::vector<ManagerEntry> managers = ListGlobalManagersOfFile(fileName);
    ManagerContext& context = GetManagerContext();
    for (int position = 0; position < 5; ++position)
    {
        const int slot = kPreloadSlots[position];
        const ClassID classID = context.m_ManagerClassIDs[slot];
        Object* manager = classID != kNoClassID ? InstanceIDToObject(FindManagerOfClass(managers, classID)) : nullptr;
        // Stored before the check, so on failure this slot holds whatever was found and the slots
        // handled earlier stay filled.
        SetManagerInContext(slot, manager);
        if (manager == nullptr || !manager->IsDerivedFromClass(classID))
            return FormatString("Could..... not preload global game manager #%i   i=%i", slot, position);
    }
    return std::string();
}

std::string PlayerLoadGlobalManagers(const std::string& fileName)
{
    const std::vector<ManagerEntry> managers = ListGlobalManagersOfFile(fileName);
    ManagerContext& context = GetManagerContext();
    for (int slot = 0; slot < kGlobalManagerSlotCount; ++slot)
    {
        const ClassID classID = context.m_ManagerClassIDs[slot];
        if (classID == kNoClassID)
            continue;
        const InstanceID instanceID = FindManagerOfClass(managers, classID);
        Object* manager = instanceID != 0 ? InstanceIDToObject(instanceID) : nullptr;
        // Only a class absent from the file is created from code. A listed manager whose object
        // cannot be obtained leaves null here, and the validation below reports it if no other
        // instance is live.
        if (instanceID == 0)
        {
            manager = CreateManagerFromCode(classID);
            PrintConsole("Loading manager failed, creating from code %d\n", classID);
        }
        SetManagerInContext(slot, manager);
    }

    const std::string error = ValidateManagerContext();
    if (!error.empty())
        return FormatString("PlayerLoadGlobalManagers: %s\n", error.c_str());
    // Reached only when each global slot with a class has exactly one manager.
    GetPersistentManager().GlobalManagersLoaded();
    return std::string();
}

void CollectManagersIntoContext(AwakeQueue& awakeQueue)
{
    // Bucket 0 is awakened and emptied first, so its objects are awake before the managers are
    // gathered.
    awakeQueue.AwakeBucket(0, kAwakeLoadedThreaded);
    awakeQueue.ClearBucket(0);

    std::vector<Object*> managers;
    FindObjectPointersOfClassID(GameManager::kClassID, &managers, false);
    // Grouped by exact class, each group in address order.
    std::sort(managers.begin(), managers.end(), [](const Object* a, const Object* b) {
        return a->GetClassID() != b->GetClassID() ? a->GetClassID() < b->GetClassID() : a < b;
    });

    ManagerContext& context = GetManagerContext();
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        context.m_Managers[slot] = nullptr;
        const ClassID classID = context.m_ManagerClassIDs[slot];
        if (classID == kNoClassID)
            continue;
        // Matches the exact class, unlike ValidateManagerContext: an instance of a subclass does
        // not fill the slot, and a new manager is created instead.
        auto first = std::find_if(managers.begin(), managers.end(),
                                  [classID](const Object* manager) { return manager->GetClassID() == classID; });
        if (first == managers.end())
        {
            context.m_Managers[slot] = CreateManagerFromCode(classID);
            continue;
        }
        // The sort puts equal classes side by side, so looking at the next entry is enough to find
        // a duplicate. It is only logged; the one at the lowest address is used.
        if (first + 1 != managers.end() && (*(first + 1))->GetClassID() == classID)
            LogError(std::string("Multiple managers are loaded of type: ") + ClassIDToName(classID));
        context.m_Managers[slot] = *first;
    }
}

void CollectLevelManagerIDs(std::vector<InstanceID>& output)
{
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        Object* manager = GetManagerFromContext(slot);
        // Empty slots and global managers are passed over.
        if (manager != nullptr && manager->IsDerivedFromClass(LevelGameManager::kClassID))
            output.push_back(manager->GetInstanceID());
    }
}

void DestroyLevelManagers()
{
    // Ids are collected before the first deletion, so the walk over the context never reads an
    // object that is already destroyed.
    std::vector<InstanceID> levelManagers;
    CollectLevelManagerIDs(levelManagers);
    // Managers are neither components nor game objects, so their checked destruction is the
    // plain single-object delete.
    for (InstanceID instanceID : levelManagers)
        DestroySingleObject(FindObjectInMap(instanceID));
}

// Constant here: play mode is reported as active at all times.
bool IsPlayModeActive()
{
    return true;
}
