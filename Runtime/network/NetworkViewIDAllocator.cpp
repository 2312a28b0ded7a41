/*
 * Hands out view ids from numbered batches of equal size, so dividing an id by the batch size
 * gives its batch and from that its owner. AllocateBatch numbers a batch, FeedAvailableBatch turns
 * a number into a range of ids, and AllocateViewID draws from the oldest range. Both sides of a
 * connection must use the same batch size for ids to map to the same batches.
 */
#include "Runtime/network/NetworkViewIDAllocator.h"

#include <algorithm>

void NetworkViewIDAllocator::Clear(uint32_t batchSize, int32_t minimumAvailable, int32_t ownPlayerID,
                                   int32_t serverPlayerID)
{
    m_BatchOwners.clear();
    m_OwnBatches.clear();
    m_Available.clear();
    // Batch 0 gives up id 0, so a size of 1 would leave it empty; the minimum also keeps the
    // division in FindOwner valid.
    m_BatchSize = std::max<uint32_t>(batchSize, 2);
    m_MinimumAvailable = minimumAvailable;
    m_RequestedBatches = 0;
    m_OwnPlayerID = ownPlayerID;
    m_ServerPlayerID = serverPlayerID;
}

uint32_t NetworkViewIDAllocator::AllocateBatch(int32_t owner)
{
    m_BatchOwners.push_back(owner);
    return static_cast<uint32_t>(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::FeedAvailableBatch(uint32_t batch)
{
    // Id 0 is left out because the zero id means none. With size 100, batch 0 gives 1 to 99 and
    // batch 2 gives 200 to 299.
    const uint64_t first = batch == 0 ? 1 : static_cast<uint64_t>(batch) * m_BatchSize;
    const uint64_t end = static_cast<uint64_t>(batch) * m_BatchSize + m_BatchSize;
    // Ids the wire form cannot hold are never made available.
    const uint64_t limit = std::min<uint64_t>(end, uint64_t(NetworkViewID::kMaxAllocatedID) + 1);
    if (first >= limit)
        return;
    m_Available.push_back({static_cast<uint32_t>(first), static_cast<int32_t>(limit - first)});
}

NetworkViewID NetworkViewIDAllocator::AllocateViewID()
{
    if (m_Available.empty())
        return NetworkViewID();
    AvailableRange& range = m_Available.front();
    const NetworkViewID id = NetworkViewID::Allocated(range.nextID);
    ++range.nextID;
    // Spent ranges go at once, so the front range always has an id left.
    if (--range.remaining <= 0)
        m_Available.erase(m_Available.begin());
    return id;
}

int32_t NetworkViewIDAllocator::FindOwner(const NetworkViewID& id) const
{
    if (id.type == NetworkViewID::kScene)
        return m_ServerPlayerID;
    const uint32_t batch = id.id / m_BatchSize;
    // Deciding by role rather than by an empty list of own batches: a client that has not
    // received a batch yet still sees the server's and other players' ids as the server's.
    if (m_KeepsBatchOwners)
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
    return std::find(m_OwnBatches.begin(), m_OwnBatches.end(), batch) != m_OwnBatches.end() ? m_OwnPlayerID
                                                                                           : m_ServerPlayerID;
}

int32_t NetworkViewIDAllocator::ShouldRequestMoreBatches() const
{
    // Batches still on their way count as full, which avoids asking for them twice.
    int64_t total = static_cast<int64_t>(m_BatchSize) * m_RequestedBatches;
    for (const AvailableRange& range : m_Available)
        total += range.remaining;
    if (total >= m_MinimumAvailable)
        return 0;
    // Rounds up: minimum 150, total 20 and size 100 give 129 / 100 + 1 = 2 batches.
    return static_cast<int32_t>((m_MinimumAvailable - 1 - total) / m_BatchSize + 1);
}

bool NetworkViewIDAllocator::TakeRequestedBatch()
{
    // False means no request was outstanding, and the count never drops below zero.
    if (m_RequestedBatches <= 0)
        return false;
    --m_RequestedBatches;
    return true;
}
