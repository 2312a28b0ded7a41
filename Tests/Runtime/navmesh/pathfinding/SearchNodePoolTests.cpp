/*
 * Checks the fixed pool that hands out search nodes by polygon reference, and the priority queue
 * that orders pointers to those nodes by total cost.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/navmesh/pathfinding/SearchNodePool.h"

TEST(SearchNodePool, AFullPoolStillFindsItsNodesAndClearForgetsThem)
{
    dtSearchNodePool pool;
    // Three nodes in two hash buckets force at least two of them into one chain.
    ASSERT_TRUE(pool.init(3, 2));
    dtSearchNode* a = pool.getNode(11);
    dtSearchNode* b = pool.getNode(12);
    dtSearchNode* c = pool.getNode(13);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(pool.getNode(14), nullptr);
    EXPECT_EQ(pool.getNode(12), b);
    EXPECT_EQ(pool.findNode(13), c);
    EXPECT_EQ(pool.getNodeAtIdx(pool.getNodeIdx(b)), b);
    // Nodes are numbered from 1, so that 0 can stand for no node.
    EXPECT_EQ(pool.getNodeIdx(nullptr), 0u);
    EXPECT_EQ(pool.getNodeAtIdx(0), nullptr);

    pool.clear();
    EXPECT_EQ(pool.findNode(11), nullptr);
    EXPECT_EQ(pool.findNode(13), nullptr);
    // A fresh node starts with no parent, no state and no cost.
    a->parentAndState = DT_NODE_CLOSED | 2;
    dtSearchNode* again = pool.getNode(20);
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->parentAndState, 0u);
    // 0x10000 no longer fits in 16 bits, and the bucket count 3 below is not a power of two.
    EXPECT_FALSE(pool.init(0x10000, 4));
    EXPECT_FALSE(pool.init(8, 3));
}

TEST(SearchNodePool, TheQueuePopsTheSmallestTotalFirstAndResortsLoweredOnes)
{
    dtSearchNodePool pool;
    ASSERT_TRUE(pool.init(16, 8));
    dtSearchQueue queue;
    ASSERT_TRUE(queue.init(16));
    const float totals[] = {5.0f, 1.0f, 4.0f, 3.0f, 9.0f, 2.0f};
    for (int i = 0; i < 6; ++i)
    {
        dtSearchNode* node = pool.getNode(static_cast<dtPolyRef>(i + 1));
        node->total = totals[i];
        queue.push(node);
    }
    // Node 5 (total 9) drops to 0.5 and comes out first.
    dtSearchNode* lowered = pool.findNode(5);
    // The total changes first, because modify moves a node already in the queue to the place its
    // new total calls for.
    lowered->total = 0.5f;
    queue.modify(lowered);

    std::vector<float> popped;
    while (!queue.empty())
        popped.push_back(queue.pop()->total);
    EXPECT_EQ(popped, (std::vector<float>{0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}));
}
