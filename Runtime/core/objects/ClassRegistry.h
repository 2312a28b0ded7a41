// The class registry: every engine object class by its class id, with its base, name,
// instance size, factory and lifecycle callbacks, and the derivation bit matrix that
// answers "does class A derive from B" in one bit test. Uses logging and memory labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/logging/Assert.h"
#include "Runtime/core/memory/MemLabel.h"

class Object;

using ClassID = int32_t;

// Class ids are 0 to 235; -1 means "no class" and is Object's base id.
constexpr ClassID kClassIDCount = 236;
constexpr ClassID kNoClassID = -1;

// How an object is being created (see CreateObjectOfClass).
enum ObjectCreationMode : int32_t
{
    kCreateObjectDefault = 0,    // main thread; registration takes the object-map mutex
    kCreateObjectFromThread = 1, // loading thread; the loader registers the object later
    kCreateObjectLockHeld = 2,   // the caller already holds the object-map mutex
};

using ObjectFactory = Object* (*)(MemLabel label, ObjectCreationMode mode);
using ClassCallback = void (*)();

struct ClassRecord
{
    const ClassRecord* base;
    ObjectFactory factory;
    ClassID classID;
    const char* name; // owned by the record; also the serialized type name
    int32_t instanceSize;
    bool isAbstract;
};

void RegisterClassCallbacks(ClassID classID, ClassCallback registerClass, ClassCallback initialize,
                            ClassCallback postInitialize, ClassCallback cleanup);
// The same, once per process: later calls for the class do nothing, so that the class list and
// a test program's extra registrations may both ask for a class.
void RegisterClassCallbacksOnce(ClassID classID, ClassCallback registerClass, ClassCallback initialize,
                                ClassCallback postInitialize, ClassCallback cleanup);
void RegisterObjectClass(ClassID classID, ClassID baseClassID, const char* name, int32_t instanceSize,
                         ObjectFactory factory, bool isAbstract);
const ClassRecord* GetRegisteredClass(ClassID classID);
// For classes registered after start-up and taken back (the procedural classes the player
// leaves out): the class leaves the tables and the derivation matrix is built again. A class
// with registered subclasses stays. No object of the class may exist.
void UnregisterObjectClass(ClassID classID);
// Builds the derivation matrix again after a late registration.
void RebuildClassDerivations();

void RegisterAllClasses();
void InitializeAllClasses();
void PostInitializeAllClasses();
void CleanupAllClasses();

void FindDerivedClassIDs(ClassID baseClassID, std::vector<ClassID>& output, bool onlyNonAbstract);
const char* ClassIDToName(ClassID classID);
ClassID ClassNameToID(const char* name);
ClassID ClassNameToID(const std::string& name);
ClassID GetSuperClassID(ClassID classID);

// Row D of the matrix holds bit B when D is B or derives from it: 236 x 236 bits.
constexpr int kDerivationMatrixWords = (kClassIDCount * kClassIDCount + 63) / 64;
extern uint64_t gDerivationMatrix[kDerivationMatrixWords];

// Valid once RegisterAllClasses has run. An id outside 0..235 (none, or one read from damaged
// data) derives from nothing.
inline bool IsDerivedFrom(ClassID classID, ClassID baseClassID)
{
    if (classID < 0 || classID >= kClassIDCount || baseClassID < 0 || baseClassID >= kClassIDCount)
        return false;
    const uint32_t bit = static_cast<uint32_t>(classID * kClassIDCount + baseClassID);
    return (gDerivationMatrix[bit >> 6] >> (bit & 63)) & 1;
}
