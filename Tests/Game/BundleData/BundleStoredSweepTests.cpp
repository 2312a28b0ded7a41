// The typed sweep of stored objects over the bundles: every object that the game's bundle and the
// engine's demo bundles hold (script components with their fields, textures, meshes, materials,
// clips, ...), taken as its file stores it, each of its fields one at a time given each hostile
// value, read into a fresh object, awoken as an object read alone from disk is (uploading to the
// device: each device of Tests/Support/SweepDevices.h takes its share of the cases), used where it
// is an asset as a frame uses it (Tests/Support/StoredAssetUse.h) and destroyed.
// A component's case (an engine component's or a script component's) plays instead: the component
// on a fresh game object in the scene, beside fresh copies of the other components its stored game
// object holds, woken as a loaded scene object is, run through a few frames of the player loop,
// its game object's transforms and bounds checked finite, then everything the case made destroyed
// and the game's globals cleared (Tests/Game/BundleData/BundlePlay.h).
// An object is read from its file without waking it (the file's own objects stay as they were:
// none enters a scene) and taken out of its hierarchy (its game object, parent, children and
// components cleared: a copy the stored ones do not name back); its other references keep
// pointing into the bundle, so what a case's awakening reaches loads as the engine loads it.
// Managers are left out: each is the one of its slot in the process, not an object to wake a
// second of beside it. The share, the seed and what they covered:
// Tests/Support/StoredFieldSweep.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Kits/BoneAnimation/BoneKit.h"
#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Kits/Sk2d/Sk2dKit.h"
#include "Kits/StateKit/KitAssembly.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Tests/Game/BundleData/BundlePlay.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/StoredFieldSweep.h"
#include "Tests/Support/SweepDevices.h"
#include "Tests/Support/TestPaths.h"

namespace bundle_stored_sweep_tests
{
using namespace StoredSweep;

// Every built bundle's data folder, by name.
std::vector<std::filesystem::path> BundleDataFolders()
{
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(BuildDirectory() / "Demos", error))
    {
        if (std::filesystem::is_directory(entry.path() / "Data"))
            folders.push_back(entry.path() / "Data");
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

bool IsDataFile(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    return name == "mainData" || name == "darev default resources" || name.rfind("level", 0) == 0 ||
           name.rfind("sharedassets", 0) == 0;
}

// A scene object's stored form out of its hierarchy: a fresh copy that named the stored game
// object, parent, children or components would be one the stored ones do not name back.
void DetachFromHierarchy(StoredValue& value)
{
    for (StoredValue& field : value.children)
    {
        const std::string& name = field.node->name;
        if ((name == "m_GameObject" || name == "m_Father") && field.node->type.rfind("PPtr<", 0) == 0)
        {
            for (StoredValue& id : field.children)
                std::fill(id.bytes.begin(), id.bytes.end(), uint8_t(0));
        }
        else if ((name == "m_Children" || name == "m_Component") && field.children.size() == 1)
        {
            StoredValue& array = field.children[0];
            array.count = 0;
            array.children.clear();
            array.bytes.clear();
        }
    }
}

// The stored forms of every object of the file but the managers, read without waking them, and
// for each component the other components of its game object; the objects read go again.
void ReadStoredObjectsOfFile(const std::string& path, const std::string& caseName,
                             std::vector<StoredObject>& output, bundle_play::StoredSiblings& siblings,
                             std::string& unreadable)
{
    PersistentManager& manager = GetPersistentManager();
    PersistentFileSource* file = manager.GetSerializedFile(path);
    if (file == nullptr)
    {
        unreadable += " " + caseName + " (does not open)";
        return;
    }
    std::vector<LocalIdentifierInFile> localIDs;
    file->GetAllLocalIDs(localIDs);
    for (const LocalIdentifierInFile localID : localIDs)
    {
        const ClassID classID = file->GetClassID(localID);
        if (GetRegisteredClass(classID) == nullptr || IsDerivedFrom(classID, GameManager::kClassID))
            continue;
        const InstanceID instanceID = manager.InstanceIDForPathAndLocalID(path, localID);
        if (FindObjectInMap(instanceID) == nullptr)
            manager.ReadObjectThreaded(instanceID);
    }
    // What was read (with what it referred to as it was read: a script component's script) is
    // taken from the queue unawoken; only this file's objects are swept.
    std::vector<Object*> read;
    manager.MovePendingObjects(read);
    for (Object* object : read)
        Object::RegisterInstanceIDLocking(object);
    // Each component's game object, by the component's index in the output.
    std::vector<std::pair<InstanceID, size_t>> components;
    for (Object* object : read)
    {
        std::string objectPath;
        LocalIdentifierInFile localID = 0;
        if (manager.FindObjectOrigin(object->GetInstanceID(), objectPath, localID) && objectPath == path &&
            !IsDerivedFrom(object->GetClassID(), GameManager::kClassID))
        {
            StoredObject stored;
            stored.group = ClassIDToName(object->GetClassID());
            if (const auto* behaviour = dynamic_cast<const ScriptBehaviour*>(object))
                stored.group += " " + behaviour->GetScriptClassName();
            stored.name = caseName + ":" + std::to_string(localID) + " " + stored.group;
            std::string error;
            StoredValue root;
            if (ReadStoredObject(*object, stored, error) &&
                ReadStoredValue(stored.root, stored.bytes.data(), stored.bytes.size(), true, root, nullptr, error))
            {
                DetachFromHierarchy(root);
                WriteStoredValue(root, stored.bytes);
                if (const auto* component = dynamic_cast<const Component*>(object);
                    component != nullptr && component->GetGameObjectInstanceID() != 0)
                    components.emplace_back(component->GetGameObjectInstanceID(), output.size());
                output.push_back(std::move(stored));
            }
            else
                unreadable += " " + stored.name + " (" + error + ")";
        }
    }
    for (Object* object : read)
        DestroyLoadedObject(object);
    for (const auto& [gameObject, index] : components)
    {
        std::vector<bundle_play::StoredSibling>& others = siblings[output[index].name];
        for (const auto& [otherGameObject, other] : components)
        {
            if (otherGameObject == gameObject && other != index)
                others.push_back({output[other].classID, output[other].bytes});
        }
    }
}

// Every object the cases loaded from the bundle's files goes, and the files close.
void CloseBundle(const std::vector<std::string>& paths)
{
    PersistentManager& manager = GetPersistentManager();
    for (const std::string& path : paths)
    {
        std::set<InstanceID> loaded;
        manager.CollectLoadedObjectsOfFile(path, loaded);
        for (const InstanceID instanceID : loaded)
        {
            if (Object* object = FindObjectInMap(instanceID))
                DestroyLoadedObject(object);
        }
        manager.ForgetFileObjects(path);
        manager.CloseFile(path);
    }
}

// One bundle's objects read and their cases planned; its files' paths.
void PlanBundle(const std::filesystem::path& folder, FieldSweep& sweep, std::vector<std::string>& paths,
                bundle_play::StoredSiblings& siblings, size_t& objectCount, std::string& unreadable)
{
    const std::string bundle = folder.parent_path().filename().string();
    std::vector<StoredObject> objects;
    {
        ConsoleCapture console;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            if (!IsDataFile(entry.path()))
                continue;
            paths.push_back(entry.path().string());
            ReadStoredObjectsOfFile(paths.back(), bundle + "/" + entry.path().filename().string(), objects,
                                    siblings, unreadable);
        }
    }
    // The bundle's objects of one class and script share their cases.
    std::map<std::string, uint32_t> members;
    for (StoredObject& stored : objects)
    {
        stored.group = bundle + " " + stored.group;
        stored.member = members[stored.group]++;
    }
    for (StoredObject& stored : objects)
    {
        stored.members = members[stored.group];
        const std::string name = stored.name;
        std::string error;
        if (sweep.PlanObject(std::move(stored), error))
            ++objectCount;
        else
            unreadable += " " + name + " (" + error + ")";
    }
}

TEST(BundleStoredSweep, EveryStoredFieldOfEveryObjectOfEveryBundleTakesHostileValuesOnEveryDevice)
{
    StartGameTestEngine();
    const DeviceCapabilities savedCaps = GetDeviceCapabilities();
    // The bundles' machines, bone art and interface pages are classes of the kits' assemblies.
    ScriptClassManager& scripting = GetScriptClassManager();
    const std::vector<std::string> assemblyNames = scripting.GetAssemblyNames();
    scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName, kInterfaceToolkitAssemblyName,
                                kBoneAnimationAssemblyName, kSk2dAssemblyName, kStateKitAssemblyName});
    scripting.LoadAssemblies();

    const std::vector<std::filesystem::path> folders = BundleDataFolders();
    size_t objectCount = 0;
    std::string unreadable, devices, skipped;
    {
        // One case in 32 by default: the bundles hold 50 times the engine's classes' cases.
        FieldSweep sweep(32);
        sweep.SetSlotCount(kSweepDeviceCount);
        // The files stay open while the devices take their shares: the objects' references name
        // the files' objects, which a case's awakening loads (and its object's cases unload).
        std::vector<std::string> paths;
        bundle_play::StoredSiblings siblings;
        for (const std::filesystem::path& folder : folders)
            PlanBundle(folder, sweep, paths, siblings, objectCount, unreadable);
        // BRAMBLETON_STORED_SWEEP_DEVICE runs one device's share alone.
        const char* only = std::getenv("BRAMBLETON_STORED_SWEEP_DEVICE");
        {
            // The component cases play a few frames in the scene, on the device of their share.
            bundle_play::ComponentPlay play(sweep, siblings);
            const FieldSweep::Use use = [&play](ClassID classID, const std::vector<uint8_t>& bytes,
                                                std::vector<uint8_t>* woken) { play.Use(classID, bytes, woken); };
            ForEachSweepDevice(
                [&](const SweepDevice& device) {
                    if (only != nullptr && *only != '\0' && std::string(only) != device.name)
                        return;
                    const size_t run = sweep.RunSlot(device.slot, device.nonPowerOfTwoSplit, use);
                    devices += std::string(devices.empty() ? "" : ", ") + device.name + " " + std::to_string(run);
                },
                skipped);
            play.PrintSummary();
            for (const std::string& finding : play.NotFinite())
                ADD_FAILURE() << "stored sweep: not finite after play: " << finding << " (seed " << sweep.Seed() << ")";
        }
        CloseBundle(paths);
        sweep.PrintSummary(std::to_string(folders.size()) + " bundles, " + std::to_string(objectCount) +
                           " objects, cases on each device: " + devices);
        EXPECT_GT(sweep.CasesRun(), 0u);
        for (const std::string& finding : sweep.NotFinite())
            ADD_FAILURE() << "stored sweep: not finite: " << finding << " (seed " << sweep.Seed() << ")";
    }
    scripting.SetAssemblyNames(assemblyNames);
    scripting.LoadAssemblies();
    GetDeviceCapabilities() = savedCaps;
    std::printf("stored sweep: objects not read:%s; devices not made:%s\n", unreadable.empty() ? " none" : unreadable.c_str(),
                skipped.empty() ? " none" : skipped.c_str());
    EXPECT_GT(folders.size(), 10u);
    EXPECT_GT(objectCount, 100u);
}
}
