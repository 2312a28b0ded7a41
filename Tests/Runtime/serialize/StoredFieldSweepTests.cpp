// The typed sweep of stored objects: every stored field of every asset and component class the
// engine registers, one at a time given a hostile value (NaN, infinities, the largest numbers, the
// ends of an integer's range, an empty, huge or broken string, counts past the data, references to
// nothing or to another class), written in the class's stored form, read into a fresh object,
// awoken as an object read alone from disk is (textures upload to the recording device, with and
// without mipmaps for sides that are no power of two) and destroyed. Each class is swept as a new
// object stores itself and again with every empty array holding one element, so the fields of
// elements are reached too. Classes and fields are found by their type trees, never listed. A
// read may log or refuse; it must not crash, hang or trip a sanitizer.
//
// Each run takes a share of the cases chosen by a seed: BRAMBLETON_STORED_SWEEP_SEED (else a
// fresh one) and BRAMBLETON_STORED_SWEEP_SHARE (1 in N, default 8; 1 runs every case, as
// scripts/sweep does). The seed and what the share covered are printed, so a failing share runs
// again with its seed; BRAMBLETON_STORED_SWEEP_TRACE=1 names each case on the error stream
// before it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/serialize/AwakeQueue.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Runtime/serialize/StoredForm.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

namespace stored_field_sweep_tests
{
using namespace StoredSweep;

// An instance id no object is given during a test run.
constexpr int32_t kDanglingInstanceID = 0x7ffffff0;

// Cases left out, with the reason. A terrain makes an alphamap texture of its alphamap
// resolution squared for every four stored layers, and its base map weighs every layer at
// every texel: tens of thousands of layers ask for gigabytes, as its format allows.
const struct
{
    const char* className;
    const char* path;
    HostileValue value;
    const char* reason;
} kLeftOut[] = {
    {"TerrainData", "m_SplatDatabase.m_Splats.Array", HostileValue::Huge,
     "an alphamap of 512 x 512 for every four of 65537 layers"},
};

bool IsLeftOut(const std::string& className, const std::string& path, HostileValue value)
{
    for (const auto& leftOut : kLeftOut)
    {
        if (className == leftOut.className && path == leftOut.path && value == leftOut.value)
            return true;
    }
    return false;
}

uint32_t EnvironmentNumber(const char* name, uint32_t fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
}

// FNV-1a over the seed and the case's name: the same share in every process for one seed.
uint64_t CaseHash(uint32_t seed, const std::string& text)
{
    uint64_t hash = 14695981039346656037ull ^ seed;
    for (const char c : text)
    {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The class's stored form as an object of it writes itself in memory, with the type tree of the
// same transfer flags.
struct StoredClass
{
    ClassID classID = 0;
    std::string name;
    TypeNode root;
    std::vector<uint8_t> bytes;
};

bool ReadStoredClass(ClassID classID, StoredClass& stored, std::string& error)
{
    stored.classID = classID;
    stored.name = ClassIDToName(classID);
    Object* object = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
    {
        error = "cannot be made alone";
        return false;
    }
    object->Reset();
    TypeTree tree;
    BuildTypeTree(*object, tree, 0);
    DynamicArray<uint8_t> data(kMemTempAlloc);
    WriteObjectToMemory(*object, data, 0);
    DestroySingleObject(object);
    stored.bytes.assign(data.begin(), data.end());
    stored.root = TypeNode();
    stored.root.name = "Base";
    stored.root.type = stored.name;
    for (const TypeTree& child : tree.m_Children)
    {
        TypeNode field;
        if (!SerializedTools::TypeNodeFromTypeTree(child, field, error))
            return false;
        stored.root.children.push_back(std::move(field));
    }
    return true;
}

// One read of stored bytes into a fresh object of the class: read, checked and awoken as an
// object read alone from disk is, then destroyed.
void LoadWakeAndDestroy(ClassID classID, const std::vector<uint8_t>& bytes)
{
    ConsoleCapture console;
    Object* object = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(object, nullptr);
    DynamicArray<uint8_t> data(kMemTempAlloc);
    data.assign(bytes.data(), bytes.data() + bytes.size());
    ReadObjectFromMemory(*object, data, 0);
    AwakeLoadedObject(*object, kAwakeLoadedFromDisk);
    DestroySingleObject(object);
}

struct Sweep
{
    uint32_t seed = 0;
    uint32_t share = 1;
    bool trace = false;
    ReferenceTargets targets;
    InstanceID otherClass = 0;         // for references to anything but text assets
    InstanceID otherClassForText = 0;  // for references to text assets
    size_t fieldCount = 0, caseCount = 0, casesRun = 0;

    // Every field of one stored form of the class, each given each of its hostile values.
    void SweepForm(const StoredClass& stored, const StoredValue& root, const char* form)
    {
        std::vector<FieldSite> sites;
        ListFieldSites(root, sites);
        fieldCount += sites.size();
        for (const FieldSite& site : sites)
        {
            targets.otherClassLocalID = site.referencedClass == "TextAsset" ? otherClassForText : otherClass;
            for (const HostileValue value : HostileValuesOf(site))
            {
                ++caseCount;
                const std::string name =
                    stored.name + " (" + form + ") " + site.path + " " + HostileValueName(value);
                const uint64_t hash = CaseHash(seed, name);
                std::vector<uint8_t> bytes;
                if (hash % share != 0 || IsLeftOut(stored.name, site.path, value) ||
                    !WriteWithValue(root, site, value, targets, bytes))
                    continue;
                ++casesRun;
                SCOPED_TRACE(name);
                // A crash names no case: the trace names each before it runs.
                if (trace)
                    std::fprintf(stderr, "stored sweep case: %s\n", name.c_str());
                // Half the cases on a device without mipmaps for sides that are no power of two.
                GetDeviceCapabilities().npot = (hash >> 32) % 2 == 0 ? 2 : 1;
                LoadWakeAndDestroy(stored.classID, bytes);
            }
        }
    }
};

TEST(StoredFieldSweep, EveryStoredFieldOfEveryAssetAndComponentClassTakesHostileValues)
{
    Sweep sweep;
    sweep.seed = EnvironmentNumber("BRAMBLETON_STORED_SWEEP_SEED", std::random_device()());
    sweep.share = std::max<uint32_t>(1, EnvironmentNumber("BRAMBLETON_STORED_SWEEP_SHARE", 8));
    sweep.trace = EnvironmentNumber("BRAMBLETON_STORED_SWEEP_TRACE", 0) != 0;
    sweep.targets.inMemory = true;
    sweep.targets.danglingLocalID = kDanglingInstanceID;
    const DeviceCapabilities savedCaps = GetDeviceCapabilities();
    ScopedRecordingGfxDevice device;

    std::vector<ClassID> classIDs;
    FindDerivedClassIDs(NamedObject::kClassID, classIDs, true);
    std::vector<ClassID> components;
    FindDerivedClassIDs(Component::kClassID, components, true);
    classIDs.insert(classIDs.end(), components.begin(), components.end());
    Object* otherClass = CreateObjectOfClass(ClassNameToID("TextAsset"), 0, kMemBaseObject, kCreateObjectDefault);
    Object* otherClassForText = CreateObjectOfClass(ClassNameToID("Shader"), 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(otherClass, nullptr);
    ASSERT_NE(otherClassForText, nullptr);
    sweep.otherClass = otherClass->GetInstanceID();
    sweep.otherClassForText = otherClassForText->GetInstanceID();

    size_t classCount = 0;
    std::string unreadable;
    for (const ClassID classID : classIDs)
    {
        StoredClass stored;
        std::string error;
        StoredValue root;
        if (!ReadStoredClass(classID, stored, error) ||
            !ReadStoredValue(stored.root, stored.bytes.data(), stored.bytes.size(), true, root, nullptr, error))
        {
            unreadable += " " + stored.name + " (" + error + ")";
            continue;
        }
        ++classCount;
        // What an awakening makes (a terrain's alphamaps, say) outlives the object: it goes
        // with the class's cases, so the object map ends as it began.
        std::vector<InstanceID> before;
        FindObjectsOfClassID(Object::kClassID, &before, true);
        sweep.SweepForm(stored, root, "as made");
        // The same with every empty array holding one element of zeros, whose fields the
        // object as made does not have; that form is read as it is too.
        StoredValue grown = root;
        GiveEmptyArraysOneElement(grown);
        std::vector<uint8_t> grownBytes;
        WriteStoredValue(grown, grownBytes);
        if (grownBytes != stored.bytes)
        {
            {
                SCOPED_TRACE(stored.name + " (one element each)");
                LoadWakeAndDestroy(classID, grownBytes);
            }
            sweep.SweepForm(stored, grown, "one element each");
        }
        std::vector<InstanceID> after;
        FindObjectsOfClassID(Object::kClassID, &after, true);
        std::vector<InstanceID> made;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(made));
        for (const InstanceID instanceID : made)
            DestroyObjectByInstanceID(instanceID);
    }
    DestroySingleObject(otherClass);
    DestroySingleObject(otherClassForText);
    GetDeviceCapabilities() = savedCaps;

    std::printf("stored sweep: seed %u, share 1 in %u: %zu classes, %zu fields, %zu of %zu cases run; not read:%s\n",
                sweep.seed, sweep.share, classCount, sweep.fieldCount, sweep.casesRun, sweep.caseCount,
                unreadable.empty() ? " none" : unreadable.c_str());
    for (const auto& leftOut : kLeftOut)
        std::printf("stored sweep: left out %s %s %s: %s\n", leftOut.className, leftOut.path,
                    HostileValueName(leftOut.value), leftOut.reason);
    EXPECT_GT(classCount, 100u);
    EXPECT_GT(sweep.casesRun, 0u);
}
}
