/*
 * Turns an object's stored bytes into many damaged copies, one field changed in each, and runs
 * every chosen copy through a use that by default loads, wakes, uses and destroys a fresh object.
 * The bytes are parsed into a value tree, its field sites are listed, a hash of seed and case text
 * decides which cases run, and RunCase writes the changed bytes and calls the use. SweepObject
 * does this at once; PlanObject keeps the chosen cases for RunSlot to run later, slot by slot.
 * Float cases also read back what the woken object stores and compare it with the original tree.
 * Around each object's cases the live instance ids are recorded, so that objects left by them can
 * be destroyed.
 */
#include "Tests/Support/StoredFieldSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>

#include "Runtime/core/math/Finite.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/serialize/AwakeQueue.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/StoredAssetUse.h"
#include "Tests/Support/SweepSettings.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

namespace StoredSweep
{
namespace
{
// An instance id no object is given during a test run.
constexpr int32_t kDanglingInstanceID = 0x7ffffff0;

// Cases left out, with the reason. A terrain makes an alphamap texture of its alphamap
// resolution squared for every four stored layers, and its base map weighs every layer at
// every texel: tens of thousands of layers ask for gigabytes, as its format allows.
const struct
{
    // Both texts are matched whole, so an entry covers one value of one field and the field's
    // other values still run.
    const char* className;
    const char* path;
    HostileValue value;
    // Plays no part in the match; PrintSummary prints it beside the case.
    const char* reason;
} kLeftOut[] = {
    {"TerrainData", "m_SplatDatabase.m_Splats.Array", HostileValue::Huge,
     "an alphamap of 512 x 512 for every four of 65537 layers"},
    // A terrain of the bundles has layers: what follows a count that misleads the read (the stored
    // alphamaps' ids, a layer's numbers) is read as the alphamap and base map resolutions, and a
    // resolution past the largest texture side is brought to that side. Alphamaps and a base map of
    // the largest side take seconds and gigabytes under the sanitizers, as the format allows.
    {"TerrainData", "m_SplatDatabase.m_Splats.Array", HostileValue::CountPastData,
     "the alphamaps' ids read as a layer: alphamaps of the largest side"},
    {"TerrainData", "m_SplatDatabase.m_AlphaTextures.Array", HostileValue::CountPastData,
     "the resolutions read from past the alphamaps: alphamaps of the largest side"},
    {"TerrainData", "m_SplatDatabase.m_AlphaTextures.Array", HostileValue::CountLargest,
     "the resolutions read from past the alphamaps: alphamaps of the largest side"},
    {"TerrainData", "m_SplatDatabase.m_AlphaTextures.Array", HostileValue::CountNegative,
     "the alphamaps' ids read as the resolutions: alphamaps of the largest side"},
    {"TerrainData", "m_SplatDatabase.m_BaseMapResolution", HostileValue::Largest,
     "a base map of the largest side over every layer"},
};

// RunCase asks this after TakesCase has counted the case but before the case counts as run, so a
// left-out case that was taken shows in the summary as a gap between cases and cases run.
bool IsLeftOut(ClassID classID, const std::string& path, HostileValue value)
{
    // Held as a std::string so that == below compares text; two plain char pointers would compare
    // addresses.
    const std::string className = ClassIDToName(classID);
    for (const auto& leftOut : kLeftOut)
    {
        if (className == leftOut.className && path == leftOut.path && value == leftOut.value)
            return true;
    }
    return false;
}

// Fields that take another field's infinity by their class's own rule, with the reason: an
// audio source's or reverb zone's maximum distance is at least its minimum, and an infinite
// distance is one they play by (heard at full volume everywhere), not a number gone wrong.
const struct
{
    // An entry works one way only: an infinite MinDistance may make MaxDistance infinite, but
    // MinDistance going infinite from a case on MaxDistance is still a finding.
    const char* className;
    const char* field;
    const char* from;
} kFollowsItsPartner[] = {
    {"AudioSource", "MaxDistance", "MinDistance"},
    {"AudioReverbZone", "m_MaxDistance", "m_MinDistance"},
};

// Both names are the keys SiteNumber builds, the path plus "[element]" where the site has an
// element, so a pair as listed matches only a site without one.
bool FollowsItsPartner(ClassID classID, const std::string& field, const std::string& from)
{
    const std::string className = ClassIDToName(classID);
    for (const auto& pair : kFollowsItsPartner)
    {
        if (className == pair.className && field == pair.field && from == pair.from)
            return true;
    }
    return false;
}

void CollectObjects(std::vector<InstanceID>& output)
{
    output.clear();
    FindObjectsOfClassID(Object::kClassID, &output, true);
    // std::set_difference in DestroyMadeSince needs both of its id lists in ascending order.
    std::sort(output.begin(), output.end());
}
}

// The caller may set stored.name beforehand to tell objects of one class apart; only an empty name
// is filled in. On false, stored is partly filled and should not be swept.
bool ReadStoredObject(Object& object, StoredObject& stored, std::string& error)
{
    stored.classID = object.GetClassID();
    if (stored.name.empty())
        stored.name = ClassIDToName(stored.classID);
    TypeTree tree;
    // The tree and the bytes below are made with the same flags, 0. With different flags the tree
    // could describe fields the bytes lack, and parsing them would go out of step.
    BuildTypeTree(object, tree, 0);
    DynamicArray<uint8_t> data(kMemTempAlloc);
    WriteObjectToMemory(object, data, 0);
    stored.bytes.assign(data.begin(), data.end());
    // Starts from an empty node so that a StoredObject used a second time does not keep the
    // children of its earlier object.
    stored.root = TypeNode();
    stored.root.name = "Base";
    stored.root.type = ClassIDToName(stored.classID);
    for (const TypeTree& child : tree.m_Children)
    {
        TypeNode field;
        if (!SerializedTools::TypeNodeFromTypeTree(child, field, error))
            return false;
        stored.root.children.push_back(std::move(field));
    }
    return true;
}

// Unlike ReadStoredObject this overwrites stored.name, so a name set by the caller is lost. The
// result is held until the temporary object is destroyed, which therefore happens whether or not
// the read succeeds.
bool ReadStoredClass(ClassID classID, StoredObject& stored, std::string& error)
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
    const bool read = ReadStoredObject(*object, stored, error);
    DestroySingleObject(object);
    return read;
}

// Returns void because ASSERT_NE needs that: on failure it records the error and returns from this
// function alone. The caller goes on, with woken as it was before the call.
void LoadWakeAndDestroy(ClassID classID, const std::vector<uint8_t>& bytes, std::vector<uint8_t>* woken)
{
    ConsoleCapture console;
    // Made before the object and ended after it, since the object is destroyed explicitly before
    // the function returns. An audio clip thus has the same audio manager from its read to its
    // destruction.
    const StoredAssetUseScope useScope(classID);
    Object* object = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(object, nullptr);
    DynamicArray<uint8_t> data(kMemTempAlloc);
    data.assign(bytes.data(), bytes.data() + bytes.size());
    ReadObjectFromMemory(*object, data, 0);
    AwakeLoadedObject(*object, kAwakeLoadedFromDisk);
    UseStoredAsset(*object);
    if (woken != nullptr)
    {
        DynamicArray<uint8_t> stored(kMemTempAlloc);
        // Written after the use, so the bytes show what waking and using the object changed, not
        // only what was read.
        WriteObjectToMemory(*object, stored, 0);
        woken->assign(stored.begin(), stored.end());
    }
    DestroySingleObject(object);
}

// Runs one named case directly: seed, share and the left-out list do not apply, and nothing is
// added to a sweep's counts.
bool WakeNewWithValue(ClassID classID, const std::string& path, HostileValue value, StoredObject& stored,
                      StoredValue& after, std::string& error)
{
    StoredValue root;
    if (!ReadStoredClass(classID, stored, error) ||
        !ReadStoredValue(stored.root, stored.bytes.data(), stored.bytes.size(), true, root, nullptr, error))
        return false;
    std::vector<FieldSite> sites;
    ListFieldSites(root, sites);
    // A path does not include an element index, so where several sites share the path the first
    // one listed gets the value.
    const auto site = std::find_if(sites.begin(), sites.end(), [&](const FieldSite& s) { return s.path == path; });
    ReferenceTargets targets;
    targets.inMemory = true;
    std::vector<uint8_t> bytes, woken;
    if (site == sites.end() || !WriteWithValue(root, *site, value, targets, bytes))
    {
        error = path + ": no such field to give the value";
        return false;
    }
    LoadWakeAndDestroy(classID, bytes, &woken);
    return ReadStoredValue(stored.root, woken.data(), woken.size(), true, after, nullptr, error);
}

FieldSweep::FieldSweep(uint32_t defaultShare)
{
    m_Seed = SweepEnvironmentNumber("BRAMBLETON_STORED_SWEEP_SEED", std::random_device()());
    // At least 1, because TakesCase divides by it: a share of 0 in the environment runs every
    // case, as 1 does.
    m_Share = std::max<uint32_t>(1, SweepEnvironmentNumber("BRAMBLETON_STORED_SWEEP_SHARE", defaultShare));
    m_Trace = SweepEnvironmentNumber("BRAMBLETON_STORED_SWEEP_TRACE", 0) != 0;
    m_EveryMember = SweepEnvironmentNumber("BRAMBLETON_STORED_SWEEP_EVERY_MEMBER", 0) != 0;
    if (const char* only = std::getenv("BRAMBLETON_STORED_SWEEP_ONLY"))
        m_Only = only;
    // StoredAssetsUsed counts for the whole process, so the summary subtracts this starting value
    // to give this sweep's own number.
    m_AssetsUsedBefore = StoredAssetsUsed();
    m_Targets.inMemory = true;
    m_Targets.danglingLocalID = kDanglingInstanceID;
    // Two objects are needed because a reference to the wrong class must not meet its right one: a
    // text asset serves for other references, a shader for references to text assets. Both exist
    // before any snapshot of live ids is taken, so DestroyMadeSince leaves them to the destructor.
    m_OtherClass = CreateObjectOfClass(ClassNameToID("TextAsset"), 0, kMemBaseObject, kCreateObjectDefault);
    m_OtherClassForText = CreateObjectOfClass(ClassNameToID("Shader"), 0, kMemBaseObject, kCreateObjectDefault);
    EXPECT_NE(m_OtherClass, nullptr);
    EXPECT_NE(m_OtherClassForText, nullptr);
}

FieldSweep::~FieldSweep()
{
    if (m_OtherClass != nullptr)
        DestroySingleObject(m_OtherClass);
    if (m_OtherClassForText != nullptr)
        DestroySingleObject(m_OtherClassForText);
}

namespace
{
// What the cases of one object's awakenings made and left (a terrain's alphamaps, say): objects
// read from files first, since one may own what its awakening made (a terrain's tree prototypes)
// and destroy it itself; what is left then goes.
void DestroyMadeSince(const std::vector<InstanceID>& before)
{
    std::vector<InstanceID> after;
    CollectObjects(after);
    std::vector<InstanceID> made;
    // Keeps the ids that are in after but not in before: with {4, 9} before and {4, 9, 12} after,
    // only 12 is destroyed.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(made));
    for (const bool persistent : {true, false})
    {
        for (const InstanceID instanceID : made)
        {
            // Each id is looked up again just before it is destroyed, since destroying an earlier
            // object may have taken this one with it.
            if (const Object* object = FindObjectInMap(instanceID); object != nullptr && object->IsPersistent() == persistent)
                DestroyObjectByInstanceID(instanceID);
        }
    }
}

// The text is both the end of the case's printed name and part of what is hashed, so changing its
// wording changes which cases a given seed picks. The element is not in it: sites that differ only
// in their element share one hash and are taken or passed over together.
std::string CaseField(const char* form, const FieldSite& site, HostileValue value)
{
    return std::string(" (") + form + ") " + site.path + " " + HostileValueName(value);
}
}

// An object whose bytes do not parse returns false before any case runs, so there is nothing to
// clean up then.
bool FieldSweep::SweepObject(const StoredObject& stored, std::string& error, const Use& use)
{
    StoredValue root;
    if (!ReadStoredValue(stored.root, stored.bytes.data(), stored.bytes.size(), true, root, nullptr, error))
        return false;
    std::vector<InstanceID> before;
    CollectObjects(before);
    SweepForm(stored, root, "as made", use);
    // The same with every empty array holding one element of zeros, whose fields the object
    // as made does not have; that form is read as it is too.
    StoredValue grown = root;
    GiveEmptyArraysOneElement(grown);
    std::vector<uint8_t> grownBytes;
    WriteStoredValue(grown, grownBytes);
    // Equal bytes mean no empty array was filled, and a second pass would only repeat the first.
    if (grownBytes != stored.bytes)
    {
        {
            SCOPED_TRACE(stored.name + " (one element each)");
            // This plain read ignores share and slot and is not in the count of cases run. The
            // Running accessors do not describe it either: RunningObject is null while it runs.
            use(stored.classID, grownBytes, nullptr);
        }
        SweepForm(stored, grown, "one element each", use);
    }
    DestroyMadeSince(before);
    return true;
}

// Plans only the form as made, without the grown arrays SweepObject adds. SetSlotCount has to come
// first, since each case's slot is fixed here. The object is taken by value so that it can be
// moved into the plan.
bool FieldSweep::PlanObject(StoredObject stored, std::string& error)
{
    StoredValue root;
    if (!ReadStoredValue(stored.root, stored.bytes.data(), stored.bytes.size(), true, root, nullptr, error))
        return false;
    std::vector<FieldSite> sites;
    ListFieldSites(root, sites);
    m_FieldCount += sites.size();
    // The index the object will have if it is kept. If no case is taken it is dropped, and the
    // next object can use the same index because no case refers to it.
    const uint32_t objectIndex = static_cast<uint32_t>(m_Planned.size());
    bool planned = false;
    for (size_t siteIndex = 0; siteIndex < sites.size(); ++siteIndex)
    {
        for (const HostileValue value : HostileValuesOf(sites[siteIndex]))
        {
            uint64_t hash = 0;
            if (!TakesCase(stored, CaseField("as made", sites[siteIndex], value), hash))
                continue;
            // The slot comes from bits 48 and up, the share from the hash as a whole, the member
            // from bit 20 and the device split from bit 32, so that one choice does not simply
            // decide another. With 3 slots, a top part of 7 gives slot 7 % 3 = 1.
            m_Cases.push_back({objectIndex, static_cast<uint32_t>(siteIndex), value,
                               static_cast<uint32_t>((hash >> 48) % m_SlotCount), hash});
            planned = true;
        }
    }
    if (planned)
        m_Planned.push_back(std::move(stored));
    return true;
}

// Relies on PlanObject having added all cases of one object in a row: objects 0, 0, 1 give the
// runs [0, 2) and [2, 3). Each run is parsed and cleaned up once, and an object with no case in
// the slot is not parsed at all.
size_t FieldSweep::RunSlot(uint32_t slot, bool nonPowerOfTwoSplit, const Use& use)
{
    const size_t casesBefore = m_CasesRun;
    m_NonPowerOfTwoSplit = nonPowerOfTwoSplit;
    size_t next = 0;
    while (next < m_Cases.size())
    {
        const uint32_t objectIndex = m_Cases[next].object;
        size_t end = next;
        bool any = false;
        // Goes on after a match has been found, because it must also reach the end of the object's
        // run.
        for (; end < m_Cases.size() && m_Cases[end].object == objectIndex; ++end)
            any = any || m_Cases[end].slot == slot;
        if (any)
        {
            const StoredObject& stored = m_Planned[objectIndex];
            StoredValue root;
            std::string error;
            std::vector<FieldSite> sites;
            // The sites are listed afresh from the same bytes, and a planned site is an index into
            // that list, so the listing order must be the same as when it was planned. If the read
            // fails the list is empty and the bounds check below passes over every case.
            if (ReadStoredValue(stored.root, stored.bytes.data(), stored.bytes.size(), true, root, nullptr, error))
                ListFieldSites(root, sites);
            std::vector<InstanceID> before;
            CollectObjects(before);
            for (size_t i = next; i < end; ++i)
            {
                const PlannedCase& planned = m_Cases[i];
                if (planned.slot == slot && planned.site < sites.size())
                {
                    const FieldSite& site = sites[planned.site];
                    RunCase(stored, root, site, planned.value, planned.hash,
                            stored.name + CaseField("as made", site, planned.value), use);
                }
            }
            DestroyMadeSince(before);
        }
        next = end;
    }
    // m_CasesRun grows over all slots, so the difference is this call's part; left-out cases and
    // those whose value cannot be written are not in it.
    return m_CasesRun - casesBefore;
}

// Sets the hash even when it returns false. The group, where there is one, is hashed instead of
// the name, so all members get the same hash for a case.
bool FieldSweep::TakesCase(const StoredObject& stored, const std::string& field, uint64_t& hash)
{
    hash = SweepCaseHash(m_Seed, (stored.group.empty() ? stored.name : stored.group) + field);
    // Exactly one member matches when the members are numbered from 0 to members - 1: with 3
    // members and a shifted hash of 10, 10 % 3 = 1 and member 1 takes the case. The count must be
    // at least 1.
    if (!m_EveryMember && (hash >> 20) % stored.members != stored.member)
        return false;
    // Searches the member's own name, not its group's, so the text can pick out a single object.
    if (!m_Only.empty() && (stored.name + field).find(m_Only) == std::string::npos)
        return false;
    // Counted before the share is applied, so the summary can tell how many cases ran out of those
    // that could have. With a share of 8, a hash of 40 runs and 41 does not.
    ++m_CaseCount;
    return hash % m_Share == 0;
}

void FieldSweep::RunCase(const StoredObject& stored, const StoredValue& root, const FieldSite& site, HostileValue value,
                         uint64_t hash, const std::string& name, const Use& use)
{
    // Set anew for each case, since the object of the wrong class depends on the class this site
    // refers to.
    m_Targets.otherClassLocalID = site.referencedClass == "TextAsset" ? m_OtherClassForText->GetInstanceID()
                                                                      : m_OtherClass->GetInstanceID();
    std::vector<uint8_t> bytes;
    if (IsLeftOut(stored.classID, site.path, value) || !WriteWithValue(root, site, value, m_Targets, bytes))
        return;
    ++m_CasesRun;
    SCOPED_TRACE(name);
    // A crash names no case: the trace names each before it runs.
    if (m_Trace)
        std::fprintf(stderr, "stored sweep case: %s\n", name.c_str());
    DeviceCapabilities& caps = GetDeviceCapabilities();
    // The capabilities are shared by everything using the device, so the value is put back right
    // after the use. The hash decides the setting, and a case run again with its seed gets the
    // same one: an even shifted hash gives 2, an odd one 1.
    const int savedNonPowerOfTwo = caps.npot;
    if (m_NonPowerOfTwoSplit)
        caps.npot = (hash >> 32) % 2 == 0 ? 2 : 1;
    const auto start = std::chrono::steady_clock::now();
    // A number given NaN, an infinity or a largest value must not leave another not finite.
    const bool checkFinite = site.kind == FieldKind::Float;
    std::vector<uint8_t> woken;
    // Set just before the use and read by it through the Running accessors. Only the object
    // pointer is cleared afterwards; the case, hash and field keep their last values, so
    // RunningObject tells whether a case is running.
    m_RunningObject = &stored;
    m_RunningCase = name;
    m_RunningHash = hash;
    m_RunningField = site.path + (site.element < 0 ? "" : "[" + std::to_string(site.element) + "]");
    use(stored.classID, bytes, checkFinite ? &woken : nullptr);
    m_RunningObject = nullptr;
    caps.npot = savedNonPowerOfTwo;
    // Empty bytes mean the use stored nothing, as when the object could not be made, so there is
    // nothing to compare.
    if (checkFinite && !woken.empty())
        CheckStaysFinite(stored, root, site, woken);
    // The time covers the finite check as well as the use.
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (m_Trace && took.count() >= 500)
        std::fprintf(stderr, "stored sweep case took %lld ms: %s\n", static_cast<long long>(took.count()), name.c_str());
}

namespace
{
// A float site's number, and where it stands: path and element.
bool SiteNumber(const FieldSite& site, float& number, std::string& key)
{
    // A site without an element reads from the start; element 3 starts at byte 12 and needs at
    // least 16 bytes.
    const size_t offset = site.element < 0 ? 0 : size_t(site.element) * 4;
    if (site.kind != FieldKind::Float || site.value->bytes.size() < offset + 4)
        return false;
    std::memcpy(&number, site.value->bytes.data() + offset, 4);
    key = site.path + (site.element < 0 ? "" : "[" + std::to_string(site.element) + "]");
    return true;
}
}

// Numbers are matched by key and not by position, because waking may change the length of an array
// and shift the sites after it. A float that was not finite in the original, or was not there, is
// no finding.
void FieldSweep::CheckStaysFinite(const StoredObject& stored, const StoredValue& root, const FieldSite& site,
                                  const std::vector<uint8_t>& woken)
{
    StoredValue after;
    std::string error;
    if (!ReadStoredValue(stored.root, woken.data(), woken.size(), true, after, nullptr, error))
        return;
    float number = 0.0f;
    std::string changed;
    // Called for the key alone: changed names the field that was given the value, which may itself
    // stay infinite or NaN.
    SiteNumber(site, number, changed);
    std::vector<FieldSite> sites;
    ListFieldSites(root, sites);
    std::set<std::string> finite;
    std::string key;
    for (const FieldSite& before : sites)
    {
        if (SiteNumber(before, number, key) && IsFinite(number))
            finite.insert(key);
    }
    ListFieldSites(after, sites);
    for (const FieldSite& now : sites)
    {
        if (SiteNumber(now, number, key) && key != changed && !IsFinite(number) && finite.count(key) != 0 &&
            !FollowsItsPartner(stored.classID, key, changed))
        {
            const std::string finding = std::string(ClassIDToName(stored.classID)) + " " + key + " from " + changed;
            // The finding does not name the value, so NaN and infinity in one field with the same
            // effect are listed once.
            if (std::find(m_NotFinite.begin(), m_NotFinite.end(), finding) == m_NotFinite.end())
                m_NotFinite.push_back(finding);
        }
    }
}

void FieldSweep::SweepForm(const StoredObject& stored, const StoredValue& root, const char* form, const Use& use)
{
    std::vector<FieldSite> sites;
    ListFieldSites(root, sites);
    // A caller that sweeps the same object once per slot would otherwise add its fields once for
    // each slot.
    if (m_SweepSlot == 0)
        m_FieldCount += sites.size();
    for (const FieldSite& site : sites)
    {
        for (const HostileValue value : HostileValuesOf(site))
        {
            const std::string field = CaseField(form, site, value);
            // The slot's cases alone, each counted by the pass of its slot.
            if ((SweepCaseHash(m_Seed, (stored.group.empty() ? stored.name : stored.group) + field) >> 48) %
                    m_SweepSlotCount != m_SweepSlot)
                continue;
            uint64_t hash = 0;
            if (TakesCase(stored, field, hash))
                RunCase(stored, root, site, value, hash, stored.name + field, use);
        }
    }
}

void FieldSweep::PrintSummary(const std::string& what) const
{
    std::printf("stored sweep: seed %u, share 1 in %u: %s, %zu fields, %zu of %zu cases run%s, %zu assets used\n",
                m_Seed, m_Share, what.c_str(), m_FieldCount, m_CasesRun, m_CaseCount,
                m_EveryMember ? " (every member)" : "", StoredAssetsUsed() - m_AssetsUsedBefore);
    // Prints the whole table, whether or not this sweep came to those classes.
    for (const auto& leftOut : kLeftOut)
        std::printf("stored sweep: left out %s %s %s: %s\n", leftOut.className, leftOut.path,
                    HostileValueName(leftOut.value), leftOut.reason);
}
}
