// The typed sweep of stored objects, shared by its two test programs: an object's stored form
// (its class's type tree and the bytes it writes in memory) swept field by field, each field
// given each of its hostile values (Tests/Support/StoredForm.h), read into a fresh object of the
// class, checked and awoken as an object read alone from disk is, used (an asset drawn, read,
// sampled, played or laid out on the current device: Tests/Support/StoredAssetUse.h; a caller's
// use may do more: the bundles' sweep plays its components a few frames in the scene) and
// destroyed. The engine's sweep gives it every class as a new object stores itself; the bundles'
// sweep every object their files hold. A read may log or refuse; it must not crash, hang or trip
// a sanitizer.
// A case that gives a float NaN, an infinity or a largest value also reads back what the woken
// object stores: every other float that was finite and is not is a finding, "<class> <field>
// from <field given the value>", which fails the sweep; the few fields whose class's own rule
// gives them their partner's infinity are listed with the reason in StoredFieldSweep.cpp.
//
// Each run takes a share of the cases chosen by a seed: BRAMBLETON_STORED_SWEEP_SEED (else a
// fresh one) and BRAMBLETON_STORED_SWEEP_SHARE (1 in N, default 8 for the engine's classes and 32 for the
// bundles' objects; 1 runs every case, as
// scripts/sweep does); BRAMBLETON_STORED_SWEEP_EVERY_MEMBER=1 runs each case of a group on every
// member instead of one; BRAMBLETON_STORED_SWEEP_ONLY runs only the cases whose names hold its text. The seed and what the share covered are printed, so a failing share runs
// again with its seed; BRAMBLETON_STORED_SWEEP_TRACE=1 names each case on the error stream
// before it runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/core/objects/Object.h"
#include "Tests/Support/StoredForm.h"

namespace StoredSweep
{
// One object's stored form: what it writes in memory (references as instance ids), with the
// type tree of the same transfer flags.
struct StoredObject
{
    ClassID classID = 0;
    std::string name;  // the case's name for the object: its class, and more where the caller says
    // Objects of one group (the bundles' objects of one class and script) share their cases: each
    // case runs on one member, chosen by the seed, unless every member is asked for.
    std::string group;  // empty: the name
    uint32_t member = 0;
    uint32_t members = 1;
    TypeNode root;
    std::vector<uint8_t> bytes;
};

bool ReadStoredObject(Object& object, StoredObject& stored, std::string& error);
// The stored form of a new object of the class, reset.
bool ReadStoredClass(ClassID classID, StoredObject& stored, std::string& error);

// One read of stored bytes into a fresh object of the class: read, checked and awoken as an
// object read alone from disk is, used once as a frame uses it where it is an asset
// (Tests/Support/StoredAssetUse.h), then destroyed; with `woken`, what the used object stores.
void LoadWakeAndDestroy(ClassID classID, const std::vector<uint8_t>& bytes, std::vector<uint8_t>* woken);
// A new object of the class stored with the field at `path` given `value`, through
// LoadWakeAndDestroy; `after`: what the woken object stored, read by the type tree of `stored`
// (the class's stored form). False with the reason when the class does not read as its type tree
// or has no field at the path.
bool WakeNewWithValue(ClassID classID, const std::string& path, HostileValue value, StoredObject& stored,
                      StoredValue& after, std::string& error);

class FieldSweep
{
public:
    // What a case does with its bytes; LoadWakeAndDestroy unless the caller gives another.
    // With `woken`, it gives what the awoken object stores.
    using Use = std::function<void(ClassID classID, const std::vector<uint8_t>& bytes, std::vector<uint8_t>* woken)>;

    // Seed, share and trace from the environment (the share `defaultShare` where it names none);
    // the objects of another class that references are pointed at are made here and go with the
    // sweep.
    explicit FieldSweep(uint32_t defaultShare = 8);
    ~FieldSweep();
    FieldSweep(const FieldSweep&) = delete;
    FieldSweep& operator=(const FieldSweep&) = delete;

    // Every field of the object's stored form, then of the same form with every empty array
    // holding one element of zeros (read as it is too), each given each of its hostile values,
    // on the current device. What the cases' awakenings make and leave (a terrain's alphamaps,
    // say) is destroyed after. False with the reason when the bytes do not read as the type tree.
    bool SweepObject(const StoredObject& stored, std::string& error, const Use& use = LoadWakeAndDestroy);

    // SweepObject's cases from now on only those of `slot` of `slotCount` (by the case's hash),
    // half of them on a device without mipmaps for sides no power of two where `nonPowerOfTwoSplit`:
    // a caller that sweeps the same objects once per device gives each device its own share.
    void SetSweepSlot(uint32_t slot, uint32_t slotCount, bool nonPowerOfTwoSplit)
    {
        m_SweepSlot = slot;
        m_SweepSlotCount = slotCount;
        m_NonPowerOfTwoSplit = nonPowerOfTwoSplit;
    }

    // The object's cases (as its file stores it), each given one of `slotCount` slots by its hash,
    // kept to run later: a caller that runs the same objects once per device plans them once and
    // runs each device's slot with that device current. False with the reason when the bytes do
    // not read as the type tree.
    void SetSlotCount(uint32_t slotCount) { m_SlotCount = slotCount; }
    bool PlanObject(StoredObject stored, std::string& error);
    // The planned cases of the slot, what each object's cases made destroyed after them; how many ran.
    size_t RunSlot(uint32_t slot, bool nonPowerOfTwoSplit, const Use& use = LoadWakeAndDestroy);

    uint32_t Seed() const { return m_Seed; }
    uint32_t Share() const { return m_Share; }
    size_t FieldCount() const { return m_FieldCount; }
    size_t CaseCount() const { return m_CaseCount; }
    size_t CasesRun() const { return m_CasesRun; }

    // "stored sweep: seed S, share 1 in N: <what>, F fields, R of C cases run, U assets used"
    // and the cases left out with their reasons.
    void PrintSummary(const std::string& what) const;

    // Stored floats that were finite and are not once the object woke from a case that gave
    // another float of it NaN, an infinity or a largest value: "<class> <field> from <case field>"
    // (but a field listed as following its partner).
    const std::vector<std::string>& NotFinite() const { return m_NotFinite; }

    // While a case's use runs: its object, the case's name, its hash and the field given the
    // value (its path, and element where it has one), by which a use that does more with the
    // case (plays a component) picks its share and names its findings.
    const StoredObject* RunningObject() const { return m_RunningObject; }
    const std::string& RunningCase() const { return m_RunningCase; }
    uint64_t RunningHash() const { return m_RunningHash; }
    const std::string& RunningField() const { return m_RunningField; }

private:
    struct PlannedCase
    {
        uint32_t object;  // in m_Planned
        uint32_t site;    // in the object's field sites
        HostileValue value;
        uint32_t slot;
        uint64_t hash;
    };

    void SweepForm(const StoredObject& stored, const StoredValue& root, const char* form, const Use& use);
    // Whether the case is the object's (its group's member, the text asked for: counted) and in
    // the share; its hash.
    bool TakesCase(const StoredObject& stored, const std::string& field, uint64_t& hash);
    // Half the cases on a device without mipmaps for sides that are no power of two, where the
    // device can be told so.
    void CheckStaysFinite(const StoredObject& stored, const StoredValue& root, const FieldSite& site,
                          const std::vector<uint8_t>& woken);
    void RunCase(const StoredObject& stored, const StoredValue& root, const FieldSite& site, HostileValue value,
                 uint64_t hash, const std::string& name, const Use& use);

    uint32_t m_Seed = 0;
    uint32_t m_Share = 1;
    bool m_Trace = false;
    bool m_EveryMember = false;
    std::string m_Only;
    uint32_t m_SlotCount = 1;
    uint32_t m_SweepSlot = 0;
    uint32_t m_SweepSlotCount = 1;
    std::vector<StoredObject> m_Planned;
    std::vector<PlannedCase> m_Cases;
    bool m_NonPowerOfTwoSplit = true;
    ReferenceTargets m_Targets;
    Object* m_OtherClass = nullptr;         // for references to anything but text assets
    Object* m_OtherClassForText = nullptr;  // for references to text assets
    size_t m_FieldCount = 0;
    size_t m_CaseCount = 0;
    size_t m_CasesRun = 0;
    size_t m_AssetsUsedBefore = 0;
    std::vector<std::string> m_NotFinite;
    const StoredObject* m_RunningObject = nullptr;
    std::string m_RunningCase;
    std::string m_RunningField;
    uint64_t m_RunningHash = 0;
};
}
