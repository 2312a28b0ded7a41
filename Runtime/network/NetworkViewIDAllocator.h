// Hands out network view ids from batches: the server owns the table of batch owners and
// answers requests for batches; every peer allocates from the ranges of the batches it was
// given. Batch 0 starts at id 1, so the zero id is never handed out, and neither is an id the
// compact wire form cannot hold.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/network/NetworkViewID.h"

class NetworkViewIDAllocator
{
public:
    void Clear(uint32_t batchSize, int32_t minimumAvailable, int32_t ownPlayerID, int32_t serverPlayerID);

    // The new batch's number; its owner is recorded.
    uint32_t AllocateBatch(int32_t owner);
    // Makes the ids of batch n available here.
    void FeedAvailableBatch(uint32_t batch);
    // Records a batch this peer received from the server.
    void AddOwnBatch(uint32_t batch) { m_OwnBatches.push_back(batch); }
    // The next available id, or the zero id when none is left.
    NetworkViewID AllocateViewID();
    // The player id owning the id. The server looks the batch up (-1 when unknown); a client
    // owns its own batches and sees every other id as the server's.
    int32_t FindOwner(const NetworkViewID& id) const;
    // How many batches to ask for to keep the minimum available.
    int32_t ShouldRequestMoreBatches() const;

    void AddRequestedBatches(int32_t count) { m_RequestedBatches += count; }
    // A requested batch arrived; false when none was outstanding.
    bool TakeRequestedBatch();
    void SetOwnPlayerID(int32_t id) { m_OwnPlayerID = id; }
    // Only the server keeps the table of batch owners.
    void SetKeepsBatchOwners(bool keeps) { m_KeepsBatchOwners = keeps; }
    void SetMinimumAvailable(int32_t count) { m_MinimumAvailable = count; }
    uint32_t GetBatchSize() const { return m_BatchSize; }
    int32_t GetRequestedBatches() const { return m_RequestedBatches; }

private:
    struct AvailableRange
    {
        uint32_t nextID;
        int32_t remaining;
    };

    std::vector<int32_t> m_BatchOwners;
    std::vector<uint32_t> m_OwnBatches;
    std::vector<AvailableRange> m_Available;
    uint32_t m_BatchSize = 50;
    int32_t m_MinimumAvailable = 100;
    int32_t m_RequestedBatches = 0;
    int32_t m_OwnPlayerID = 0;
    int32_t m_ServerPlayerID = 0;
    bool m_KeepsBatchOwners = true;
};
