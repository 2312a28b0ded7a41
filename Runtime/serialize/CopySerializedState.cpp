/*
 * Copies an object by running its own transfer code twice, into a byte array and out of it again.
 * CopySerializedState first checks that both objects have the same type, then writes the source,
 * reads the destination and wakes it. The reference collector hands itself to each object's remap
 * walk, so the search recurses through RemapID.
 */
#include "Runtime/serialize/CopySerializedState.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"

void WriteObjectToMemory(Object& object, DynamicArray<uint8_t>& data, uint32_t transferFlags)
{
    data.clear();
    MemoryCacheWriter cacher(data);
    BinaryWriteTransfer transfer(transferFlags, kTargetPlatformThisPlatform);
    CachedWriter& writer = transfer.GetCachedWriter();
    writer.InitWrite(cacher);
    object.VirtualTransferWrite(transfer);
    // Read before Finish unlocks the block; the array must end up with exactly this length.
    const size_t written = writer.GetPosition();
    if (!writer.Finish() || data.size() != written)
        LogError("Error while writing serialized data.", object.GetInstanceID());
}

void ReadObjectFromMemory(Object& object, DynamicArray<uint8_t>& data, uint32_t transferFlags)
{
    MemoryCacheReader cacher(data);
    BinaryReadTransfer transfer(transferFlags);
    CachedReader& reader = transfer.GetCachedReader();
    reader.InitRead(cacher, 0, data.size());
    object.VirtualTransferRead(transfer);
    // The reader stops at the end of the data instead of passing it, so its failure flag
    // tells of a read past the end as well as the position does.
    const size_t position = reader.End();
    if (position > data.size() || reader.HasFailed())
        LogError("Error while reading serialized data.", object.GetInstanceID());
}

void CopySerializedState(Object& source, Object& destination)
{
    if (source.GetClassID() != destination.GetClassID())
    {
        LogError("Source and Destination Types do not match", destination.GetInstanceID());
        return;
    }
    // For these classes an equal class ID does not prove an equal layout, so the type trees are
    // compared too, built with the flags the copy itself uses.
    if (source.HasPerInstanceTypeTree())
    {
        TypeTree sourceTree;
        TypeTree destinationTree;
        BuildTypeTree(source, sourceTree, kTransferSkipObjectLinks);
        BuildTypeTree(destination, destinationTree, kTransferSkipObjectLinks);
        if (!TypeTree::Equals(sourceTree, destinationTree))
        {
            LogError("Source and Destination Types do not match", destination.GetInstanceID());
            return;
        }
    }
    DynamicArray<uint8_t> data(kMemTempAlloc);
    WriteObjectToMemory(source, data, kTransferSkipObjectLinks);
    ReadObjectFromMemory(destination, data, kTransferSkipObjectLinks);
    // Runs last, so the destination wakes with the copied fields already in place.
    destination.AwakeFromLoad(kAwakeInstantiated);
}

// Returns the ID it was given on each path, so the remap walk changes no reference and serves only
// to visit them.
InstanceID IDCollectorFunctor::RemapID(InstanceID instanceID, uint32_t metaFlags)
{
    if ((metaFlags & kFollowReferenceMetaFlag) == 0)
        return instanceID;
    // An ID that yields no object is left out of the set.
    Object* object = DereferencePPtr(instanceID);
    // Inserted before the walk, so a cycle ends at the second visit.
    if (object != nullptr && m_IDs.insert(instanceID).second)
    {
        RemapPPtrTransfer transfer(kNoTransferFlags, false);
        transfer.SetGenerateIDFunctor(this);
        object->VirtualTransferRemapPPtrs(transfer);
    }
    return instanceID;
}

void CollectReferencedObjects(Object& object, std::set<InstanceID>& ids)
{
    IDCollectorFunctor collector(ids);
    // The flag is passed by hand so that the starting object gets through the test in RemapID and
    // is collected too. If its ID is already in the set, nothing is walked.
    collector.RemapID(object.GetInstanceID(), kFollowReferenceMetaFlag);
}
