#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Runtime/network/NetworkViewIDAllocator.h"

TEST(NetworkViewIDAllocator, BatchesGiveTheirRangesAndTheServerKnowsTheirOwners)
{
    NetworkViewIDAllocator server;
    server.Clear(50, 100, 0, 0);
    // Nothing available and nothing requested: two batches keep 100 available.
    EXPECT_EQ(server.ShouldRequestMoreBatches(), 2);
    EXPECT_TRUE(server.AllocateViewID().IsZero());

    EXPECT_EQ(server.AllocateBatch(3), 0u);
    EXPECT_EQ(server.AllocateBatch(3), 1u);
    server.FeedAvailableBatch(0);
    server.FeedAvailableBatch(1);
    std::vector<uint32_t> ids;
    for (NetworkViewID id = server.AllocateViewID(); !id.IsZero(); id = server.AllocateViewID())
        ids.push_back(id.id);
    ASSERT_EQ(ids.size(), 99u);
    EXPECT_EQ(ids.front(), 1u);
    EXPECT_EQ(ids[48], 49u);
    EXPECT_EQ(ids[49], 50u);
    EXPECT_EQ(ids.back(), 99u);
    EXPECT_EQ(server.FindOwner(NetworkViewID::Allocated(77)), 3);
    EXPECT_EQ(server.FindOwner(NetworkViewID::Allocated(100)), -1);
    EXPECT_EQ(server.FindOwner(NetworkViewID::Scene(1, 77)), 0);

    // Requested batches count as available.
    server.AddRequestedBatches(1);
    EXPECT_EQ(server.ShouldRequestMoreBatches(), 1);
    EXPECT_TRUE(server.TakeRequestedBatch());
    EXPECT_FALSE(server.TakeRequestedBatch());
}

TEST(NetworkViewIDAllocator, ClientsOwnTheirBatchesAndNeverGetIdsTheWireCannotHold)
{
    NetworkViewIDAllocator client;
    client.Clear(50, 100, 2, 0);
    client.SetKeepsBatchOwners(false);
    // Before any batch arrives every id is the server's.
    EXPECT_EQ(client.FindOwner(NetworkViewID::Allocated(5)), 0);
    client.AddOwnBatch(4);
    client.FeedAvailableBatch(4);
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::Allocated(200));
    EXPECT_EQ(client.FindOwner(NetworkViewID::Allocated(249)), 2);
    EXPECT_EQ(client.FindOwner(NetworkViewID::Allocated(250)), 0);

    // A batch across the limit is cut at it (536870911 is the last id the wire holds), and
    // a batch past it gives nothing: the counts show through the request arithmetic.
    for (const auto& [minimum, wanted] : {std::pair{136870912, 0}, std::pair{136870913, 1}})
    {
        NetworkViewIDAllocator edge;
        edge.Clear(400000000, minimum, 0, 0);
        edge.FeedAvailableBatch(2);
        edge.FeedAvailableBatch(1);
        EXPECT_EQ(edge.ShouldRequestMoreBatches(), wanted) << minimum;
        EXPECT_EQ(edge.AllocateViewID(), NetworkViewID::Allocated(400000000));
    }
}
