// The copy itself: every source written into one reused block stream and read back into
// its empty copy, then references into the copied set redirected to the copies; and the
// awake of all copies together. Kept apart from the game-object side of cloning.
#include "Runtime/core/cloning/BlockMemoryCacheWriter.h"
#include "Runtime/core/cloning/CloneObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/AwakeQueue.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// A copy of one object's own state: the hierarchy links are left out and built directly.
constexpr uint32_t kCloneTransferFlags = kTransferSkipObjectLinks;

class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}
    InstanceID RemapID(InstanceID instanceID, uint32_t) override { return FindClonedInstanceID(m_Table, instanceID); }

private:
    const TempRemapTable& m_Table;
};
}

Object* CloneObjectImpl(Object& source, TempRemapTable& table)
{
    CollectAndProduceClonedObjects(source, table);

    BlockMemoryCacheWriter writer(kMemTempAlloc);
    RemapFunctorTempRemapTable functor(table);
    RemapPPtrTransfer remap(kCloneTransferFlags, true);
    remap.SetGenerateIDFunctor(&functor);

    for (const auto& [sourceID, cloneID] : table)
    {
        Object* original = InstanceIDToObject(sourceID);
        Object* clone = InstanceIDToObject(cloneID);
        if (original == nullptr || clone == nullptr)
            continue;
        {
            BinaryWriteTransfer write(kCloneTransferFlags);
            write.GetCachedWriter().InitWrite(writer);
            original->VirtualTransferWrite(write);
            write.GetCachedWriter().Finish();
        }
        {
            MemoryCacherReadBlocks reader(writer.GetBlocks(), writer.GetFileLength(), kBlockMemoryCacheBlockSize);
            BinaryReadTransfer read(kCloneTransferFlags);
            read.GetCachedReader().InitRead(reader, 0, writer.GetFileLength());
            clone->VirtualTransferRead(read);
            read.GetCachedReader().End();
        }
        clone->VirtualTransferRemapPPtrs(remap);
    }
    return InstanceIDToObject(FindClonedInstanceID(table, source.GetInstanceID()));
}

void AwakeAndActivateClonedObjects(const TempRemapTable& table)
{
    AwakeQueue queue(kMemTempAlloc);
    for (const auto& pair : table)
    {
        Object* clone = InstanceIDToObject(pair.second);
        if (clone == nullptr)
            continue;
        clone->SetHideFlags(0);
        queue.Add(*clone);
    }
    queue.AwakeAll(kAwakeInstantiated);
}
