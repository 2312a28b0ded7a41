/*
 * Keeps class records in a table indexed by id, beside a name-sorted table and a separate table of
 * lifecycle callbacks. Callbacks are entered first; RegisterAllClasses then runs the registration
 * stage, during which classes can add their records, and turns the base links into the derivation
 * matrix. The initialise, post-initialise and cleanup stages walk the same callback table in
 * ascending id order. A record added later changes derivation answers only once the matrix is
 * built again. Nothing here takes a lock.
 */
#include "Runtime/core/objects/ClassRegistry.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"

uint64_t gDerivationMatrix[kDerivationMatrixWords];

namespace
{
struct ClassCallbacks
{
    ClassCallback registerClass;
    ClassCallback initialize;
    ClassCallback postInitialize;
    ClassCallback cleanup;
};

struct NameEntry
{
    const char* name;
    ClassID classID;
};

// Indexed by class id; iterating it is the ascending-id walk the start-up stages need.
ClassRecord* gClassTable[kClassIDCount];
// Sorted by name (byte-wise) for ClassNameToID.
NameEntry gNameTable[kClassIDCount];
int gNameCount = 0;

ClassCallbacks* gCallbacks = nullptr;
int gCallbackCount = 0;
// Kept for the whole process, unlike the callback table CleanupAllClasses frees.
bool gRegisteredOnce[kClassIDCount];

bool IsValidClassID(ClassID classID)
{
    return classID >= 0 && classID < kClassIDCount;
}

bool NameLess(const NameEntry& entry, const char* name)
{
    return std::strcmp(entry.name, name) < 0;
}

// The count must exceed gCallbackCount. The table may move, so no reference into it may be held
// across a call; the new tail is zeroed because RunCallbacks takes null as "no callback".
void GrowCallbackTable(int count)
{
    void* grown = ReallocateWithLabel(gCallbacks, sizeof(ClassCallbacks) * count, alignof(ClassCallbacks),
                                      kMemBaseObject, 0, __FILE__, __LINE__);
    gCallbacks = static_cast<ClassCallbacks*>(grown);
    std::memset(gCallbacks + gCallbackCount, 0, sizeof(ClassCallbacks) * (count - gCallbackCount));
    gCallbackCount = count;
}

using CallbackMember = ClassCallback ClassCallbacks::*;

// A callback may register further callbacks, so the bound is re-read after every call.
void RunCallbacks(CallbackMember member)
{
    for (int classID = 0; classID < gCallbackCount; ++classID)
    {
        // Copied out before the call, since the callback may make the table move. An entry it adds
        // at a higher id still runs in this pass, one at a lower id does not.
        ClassCallback callback = gCallbacks[classID].*member;
        if (callback != nullptr)
            callback();
    }
}

// Walks the base links upwards from the record itself, so a class counts as derived from itself.
bool DerivesFromRecord(const ClassRecord* record, const ClassRecord* ancestor)
{
    for (; record != nullptr; record = record->base)
    {
        if (record == ancestor)
            return true;
    }
    return false;
}

void BuildDerivationMatrix()
{
    std::memset(gDerivationMatrix, 0, sizeof(gDerivationMatrix));
    for (ClassID derived = 0; derived < kClassIDCount; ++derived)
    {
        if (gClassTable[derived] == nullptr)
            continue;
        for (ClassID base = 0; base < kClassIDCount; ++base)
        {
            if (gClassTable[base] == nullptr || !DerivesFromRecord(gClassTable[derived], gClassTable[base]))
                continue;
            // Must match the layout IsDerivedFrom reads. Derived 4 and base 2 give bit 4 * 236 + 2
            // = 946, which is bit 50 of word 14.
            const uint32_t bit = derived * kClassIDCount + base;
            gDerivationMatrix[bit >> 6] |= uint64_t(1) << (bit & 63);
        }
    }
}
}

void RegisterClassCallbacks(ClassID classID, ClassCallback registerClass, ClassCallback initialize,
                            ClassCallback postInitialize, ClassCallback cleanup)
{
    if (!IsValidClassID(classID))
    {
        LogMessage(FormatString("ClassID: %d is outside the class id range", classID), 0, __FILE__, __LINE__,
                   kLogModeError, 0, 0);
        return;
    }
    if (classID >= gCallbackCount)
        GrowCallbackTable(classID + 1);

    ClassCallbacks& entry = gCallbacks[classID];
    if (entry.registerClass || entry.initialize || entry.postInitialize || entry.cleanup)
    {
        LogMessage(FormatString("ClassID: %d is already registered. ClassID's have to be unique", classID), 0,
                   __FILE__, __LINE__, kLogModeFatal, 0, 0);
    }
    entry = ClassCallbacks{registerClass, initialize, postInitialize, cleanup};
}

void RegisterClassCallbacksOnce(ClassID classID, ClassCallback registerClass, ClassCallback initialize,
                                ClassCallback postInitialize, ClassCallback cleanup)
{
    // An id out of range skips the once-check and goes on, so that RegisterClassCallbacks logs it.
    if (IsValidClassID(classID))
    {
        if (gRegisteredOnce[classID])
            return;
        gRegisteredOnce[classID] = true;
    }
    RegisterClassCallbacks(classID, registerClass, initialize, postInitialize, cleanup);
}

// The base has to be registered first: its record is looked up here, and a missing one leaves the
// base link null for good. A repeated id is ignored and keeps its first record.
void RegisterObjectClass(ClassID classID, ClassID baseClassID, const char* name, int32_t instanceSize,
                         ObjectFactory factory, bool isAbstract)
{
    if (!IsValidClassID(classID))
    {
        LogMessage(FormatString("ClassID: %d is outside the class id range", classID), 0, __FILE__, __LINE__,
                   kLogModeError, 0, 0);
        return;
    }
    if (gClassTable[classID] != nullptr)
        return;

    const size_t nameLength = std::strlen(name);
    // The record owns a copy, so the caller's string need not outlive the call.
    char* ownName = static_cast<char*>(AllocateWithLabel(nameLength + 1, 16, kMemBaseObject, 0, __FILE__, __LINE__));
    std::memcpy(ownName, name, nameLength + 1);

    void* memory = AllocateWithLabel(sizeof(ClassRecord), alignof(ClassRecord), kMemBaseObject, 0, __FILE__, __LINE__);
    ClassRecord* record = new (memory)
        ClassRecord{GetRegisteredClass(baseClassID), factory, classID, ownName, instanceSize, isAbstract};
    gClassTable[classID] = record;

    NameEntry* end = gNameTable + gNameCount;
    // Inserting in place keeps the order ClassNameToID searches by. The shift cannot run past the
    // table, because each id adds at most one name and this id had none.
    NameEntry* position = std::lower_bound(gNameTable, end, ownName, NameLess);
    std::move_backward(position, end, end + 1);
    *position = NameEntry{ownName, classID};
    ++gNameCount;
}

const ClassRecord* GetRegisteredClass(ClassID classID)
{
    return IsValidClassID(classID) ? gClassTable[classID] : nullptr;
}

void UnregisterObjectClass(ClassID classID)
{
    ClassRecord* record = GetRegisteredClass(classID) != nullptr ? gClassTable[classID] : nullptr;
    if (record == nullptr)
        return;
    // A subclass holds a raw pointer to this record, which would dangle after the free.
    for (const ClassRecord* other : gClassTable)
    {
        if (other != nullptr && other->base == record)
            return;
    }
    NameEntry* end = gNameTable + gNameCount;
    // Searched by id, not by name, so that the entry removed is this class's own even if another
    // class has the same name.
    NameEntry* entry = std::find_if(gNameTable, end, [classID](const NameEntry& e) { return e.classID == classID; });
    if (entry != end)
    {
        std::move(entry + 1, end, entry);
        --gNameCount;
    }
    gClassTable[classID] = nullptr;
    // The name goes first, as it is reached through the record.
    FreeWithLabel(const_cast<char*>(record->name), kMemBaseObject);
    FreeWithLabel(record, kMemBaseObject);
    BuildDerivationMatrix();
}

void RebuildClassDerivations()
{
    BuildDerivationMatrix();
}

void RegisterAllClasses()
{
    RunCallbacks(&ClassCallbacks::registerClass);
    BuildDerivationMatrix();
}

void InitializeAllClasses()
{
    RunCallbacks(&ClassCallbacks::initialize);
}

void PostInitializeAllClasses()
{
    RunCallbacks(&ClassCallbacks::postInitialize);
}

void CleanupAllClasses()
{
    RunCallbacks(&ClassCallbacks::cleanup);
    // Only the callback table is freed here; the class records, names and matrix stay usable.
    FreeWithLabel(gCallbacks, kMemBaseObject);
    gCallbacks = nullptr;
    gCallbackCount = 0;
}

// Appends to the output in ascending id order without clearing it. The base class itself is
// included when registered, unless it is abstract and only non-abstract classes are wanted.
void FindDerivedClassIDs(ClassID baseClassID, std::vector<ClassID>& output, bool onlyNonAbstract)
{
    if (!IsValidClassID(baseClassID))
        return;
    for (ClassID classID = 0; classID < kClassIDCount; ++classID)
    {
        const ClassRecord* record = gClassTable[classID];
        if (record == nullptr || !IsDerivedFrom(classID, baseClassID))
            continue;
        if (onlyNonAbstract && record->isAbstract)
            continue;
        output.push_back(classID);
    }
}

const char* ClassIDToName(ClassID classID)
{
    const ClassRecord* record = GetRegisteredClass(classID);
    return record != nullptr ? record->name : "";
}

ClassID ClassNameToID(const char* name)
{
    const NameEntry* end = gNameTable + gNameCount;
    const NameEntry* position = std::lower_bound(static_cast<const NameEntry*>(gNameTable), end, name, NameLess);
    // The search yields the first name not less than the one asked for, so equality still has to
    // be checked.
    if (position == end || std::strcmp(position->name, name) != 0)
        return kNoClassID;
    return position->classID;
}

ClassID ClassNameToID(const std::string& name)
{
    return ClassNameToID(name.c_str());
}

ClassID GetSuperClassID(ClassID classID)
{
    const ClassRecord* record = GetRegisteredClass(classID);
    // An unregistered class and a class without a base both give 0, not kNoClassID.
    if (record == nullptr || record->base == nullptr)
        return 0;
    return record->base->classID;
}
