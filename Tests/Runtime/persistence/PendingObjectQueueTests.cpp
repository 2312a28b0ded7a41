/*
 * Checks a first-in, first-out queue of records that can also be looked up and removed by instance
 * id. Push hands out a ticket that keeps naming its record while others leave, and an id finds the
 * newest record pushed with it. Two short tests trace repeats, removals and reuse by hand. The
 * last one runs a long random mix against a plain vector and map, which must agree with the queue
 * after the steps that change it.
 */
#include "Runtime/persistence/PendingObjectQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace
{
std::vector<InstanceID> QueuedIDsOf(PendingObjectQueue& queue)
{
    std::vector<InstanceID> ids;
    queue.ForEach([&](const PendingObjectQueue::Record& record) { ids.push_back(record.instanceID); });
    return ids;
}
}

TEST(PendingObjectQueue, KeepsReadOrderAndFindsTheLatestRecordOfAnID)
{
    PendingObjectQueue queue;
    queue.Push(10);
    const PendingObjectQueue::Ticket second = queue.Push(12);
    const PendingObjectQueue::Ticket repeated = queue.Push(10);
    // Size counts records, not distinct ids: 10, 12, 10 makes three.
    EXPECT_EQ(queue.Size(), 3u);
    EXPECT_TRUE(queue.HasRepeatedIDs());
    EXPECT_EQ(QueuedIDsOf(queue), (std::vector<InstanceID>{10, 12, 10}));
    // Both records of 10 hold the same id, so addresses are compared to tell which one was found.
    EXPECT_EQ(queue.Find(10), &queue.Get(repeated));
    EXPECT_EQ(queue.Find(12), &queue.Get(second));
    EXPECT_EQ(queue.Find(14), nullptr);

    // The first record of 10 is no longer what the id finds: popping it keeps the lookup.
    queue.PopFront();
    EXPECT_EQ(queue.Find(10), &queue.Get(repeated));
    EXPECT_FALSE(queue.HasRepeatedIDs());

    queue.Remove(10);
    EXPECT_FALSE(queue.Contains(10));
    EXPECT_EQ(QueuedIDsOf(queue), (std::vector<InstanceID>{12}));
    EXPECT_EQ(&queue.Front(), &queue.Get(second));
}

TEST(PendingObjectQueue, RemovingFromTheMiddleLeavesTheFrontAndTheTickets)
{
    PendingObjectQueue queue;
    std::vector<PendingObjectQueue::Ticket> tickets;
    for (InstanceID id = 2; id <= 10; id += 2)
        tickets.push_back(queue.Push(id));
    queue.Remove(4);
    queue.Remove(2);
    // Removing 4 left a gap behind the front. Once 2 goes as well, the front has to pass over that
    // gap and land on 6.
    EXPECT_EQ(queue.Front().instanceID, 6);
    // The fifth ticket was given to id 10 before the two removals and must still name that record.
    // The flag is written through the ticket and read back through the id to show that both reach
    // one record.
    queue.Get(tickets[4]).threadAwakeDone = true;
    EXPECT_TRUE(queue.Find(10)->threadAwakeDone);
    queue.PopFront();
    queue.PopFront();
    queue.PopFront();
    EXPECT_TRUE(queue.Empty());
    EXPECT_FALSE(queue.Contains(10));

    // An emptied queue takes new records as a fresh one.
    const PendingObjectQueue::Ticket next = queue.Push(2);
    EXPECT_EQ(queue.Find(2), &queue.Get(next));
    EXPECT_EQ(queue.Size(), 1u);
}

// Many records drained from the front while more arrive, with removals by id and collisions
// in the lookup table: every step checked against a plain model.
TEST(PendingObjectQueue, MatchesAModelOverLongMixedUse)
{
    PendingObjectQueue queue;
    // The model holds the queued records in order, while latest maps an id to the ticket of its
    // newest record, which is what Find should return.
    std::vector<std::pair<InstanceID, PendingObjectQueue::Ticket>> model;
    std::map<InstanceID, PendingObjectQueue::Ticket> latest;
    // The fixed seed gives the same sequence on each run, so a failing step can be reproduced.
    std::mt19937 random(7);
    for (int step = 0; step < 40000; ++step)
    {
        // Values 0 to 4 push, 5 to 7 pop the front and 8 or 9 remove by id. An empty model pushes
        // whatever the value.
        const int action = static_cast<int>(random() % 10);
        if (action < 5 || model.empty())
        {
            // Even ids from a narrow range, where repeats and long probe runs are common, and
            // ids a large power of two apart, which share their low bits.
            const InstanceID id = step % 2 == 0 ? static_cast<InstanceID>(random() % 3000) * 2
                                                : static_cast<InstanceID>(random() % 64) * 262144;
            const PendingObjectQueue::Ticket ticket = queue.Push(id);
            model.emplace_back(id, ticket);
            latest[id] = ticket;
        }
        else if (action < 8)
        {
            ASSERT_EQ(queue.Front().instanceID, model.front().first);
            const auto found = latest.find(model.front().first);
            // The front may be an older repeat. Then the id still finds its later record, and its
            // entry has to stay.
            if (found != latest.end() && found->second == model.front().second)
                latest.erase(found);
            model.erase(model.begin());
            queue.PopFront();
        }
        else
        {
            const InstanceID id = model[random() % model.size()].first;
            const auto found = latest.find(id);
            // An id can be queued and yet have no latest entry. Push 10 twice and remove 10: the
            // newer record goes, the older stays queued but is no longer what the id finds.
            if (found == latest.end())
                continue;
            const PendingObjectQueue::Ticket ticket = found->second;
            model.erase(std::find_if(model.begin(), model.end(),
                                     [&](const auto& entry) { return entry.second == ticket; }));
            latest.erase(found);
            queue.Remove(id);
        }
        ASSERT_EQ(queue.Size(), model.size());
        // After that same example the model has one record and latest has none, so the queue must
        // still report repeated ids.
        ASSERT_EQ(queue.HasRepeatedIDs(), latest.size() != model.size());
    }
    for (const auto& [id, ticket] : latest)
        ASSERT_EQ(queue.Find(id), &queue.Get(ticket)) << id;
    std::vector<InstanceID> expected;
    for (const auto& entry : model)
        expected.push_back(entry.first);
    EXPECT_EQ(QueuedIDsOf(queue), expected);

    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    // Clearing the queue leaves the model alone, so its front supplies an id that was queued a
    // moment ago.
    EXPECT_FALSE(queue.Contains(model.front().first));
}
