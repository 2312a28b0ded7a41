// In-memory runs of the transfers: an object written into a byte array and read back
// (CopySerializedState makes one object a copy of another of the same class), and the
// walk that collects every object an object depends on. Uses the binary transfers, the
// memory cachers, type trees and the reference-remapping walk.
#pragma once

#include <cstdint>
#include <set>

#include "Runtime/core/objects/Object.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/RemapPPtrTransfer.h"

// The array is emptied first and holds exactly the object's data afterwards.
void WriteObjectToMemory(Object& object, DynamicArray<uint8_t>& data, uint32_t transferFlags);
void ReadObjectFromMemory(Object& object, DynamicArray<uint8_t>& data, uint32_t transferFlags);
// Same class (and, for classes whose fields vary per instance, the same type tree) or nothing.
void CopySerializedState(Object& source, Object& destination);

// Adds every object reached through references marked to be followed; ids are left as they are.
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<InstanceID>& ids) : m_IDs(ids) {}
    InstanceID RemapID(InstanceID instanceID, uint32_t metaFlags) override;

private:
    std::set<InstanceID>& m_IDs;
};

// The object itself and everything reachable from it; loads objects from their files as needed.
void CollectReferencedObjects(Object& object, std::set<InstanceID>& ids);
