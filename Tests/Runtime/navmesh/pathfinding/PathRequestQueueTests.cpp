/*
 * Takes path requests through their life in the queue: a request occupies a slot and returns a
 * handle, update spends a budget of iterations on the searches, and reading a result frees its
 * slot. A status of 0 means that the search has not begun. A handle whose slot has been freed
 * reports a bare DT_FAILURE.
 */
#include <gtest/gtest.h>

#include "Runtime/navmesh/pathfinding/PathRequestQueue.h"
#include "Tests/Runtime/navmesh/pathfinding/NavMeshFixtures.h"

namespace
{
struct QueueOnMesh
{
    // The mesh is held by reference and must outlive the queue. EXPECT is used because a fatal
    // assertion cannot return from a constructor.
    explicit QueueOnMesh(LoadedNavMesh& mesh) : loaded(mesh) { EXPECT_TRUE(queue.init(256, 4096, &mesh.mesh)); }

    dtPathQueueRef request(float fromX, float fromZ, float toX, float toZ)
    {
        const float from[3] = {fromX, 0.0f, fromZ};
        const float to[3] = {toX, 0.0f, toZ};
        return queue.request(loaded.polyAt(fromX, fromZ), loaded.polyAt(toX, toZ), from, to, &loaded.filter);
    }

    LoadedNavMesh& loaded;
    dtPathRequestQueue queue;
};
}

TEST(PathRequestQueue, AnUnreadResultIsFreedThreeUpdatesAfterItFinished)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    QueueOnMesh q(loaded);
    const dtPathQueueRef handle = q.request(-5.5f, 5.5f, -3.5f, 5.5f);
    ASSERT_NE(handle, DT_PATHQ_INVALID);
    EXPECT_EQ(q.queue.getRequestStatus(handle), 0u);
    q.queue.update(100);
    EXPECT_EQ(q.queue.getRequestStatus(handle), DT_SUCCESS);
    q.queue.update(100);
    q.queue.update(100);
    EXPECT_EQ(q.queue.getRequestStatus(handle), DT_SUCCESS);
    // The first update finished the search and the next two kept its result; this one frees the
    // slot.
    q.queue.update(100);
    EXPECT_EQ(q.queue.getRequestStatus(handle), DT_FAILURE);
    dtPolyRef path[8];
    int count = 0;
    uint32_t stamp = 0;
    EXPECT_EQ(q.queue.getPathResult(handle, path, &count, &stamp, 8), DT_FAILURE);
}

TEST(PathRequestQueue, EightSearchesAtATimeSharingTheIterations)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    QueueOnMesh q(loaded);
    dtPathQueueRef handles[8];
    for (int i = 0; i < 8; ++i)
    {
        handles[i] = q.request(-9.5f, 0.5f + static_cast<float>(i), 9.5f, 0.5f + static_cast<float>(i));
        ASSERT_EQ(handles[i], static_cast<dtPathQueueRef>(i + 1));
    }
    // All eight slots are taken. The refusal uses up no handle number, as the next accepted
    // request below gets 9.
    EXPECT_EQ(q.request(-9.5f, 9.5f, -8.5f, 9.5f), DT_PATHQ_INVALID);

    // Five iterations an update: the first search takes several updates, the others wait.
    q.queue.update(5);
    // The first search used up the whole budget, so the second has not been started.
    EXPECT_EQ(q.queue.getRequestStatus(handles[0]), DT_IN_PROGRESS);
    EXPECT_EQ(q.queue.getRequestStatus(handles[1]), 0u);
    // The limit of ten rounds turns a search that does not finish into a failed assertion.
    for (int i = 0; i < 10 && !dtStatusSucceed(q.queue.getRequestStatus(handles[0])); ++i)
        q.queue.update(5);
    ASSERT_EQ(q.queue.getRequestStatus(handles[0]), DT_SUCCESS);

    dtPolyRef path[256];
    int count = 0;
    uint32_t stamp = 0;
    ASSERT_EQ(q.queue.getPathResult(handles[0], path, &count, &stamp, 256), DT_SUCCESS);
    EXPECT_GE(count, 19);
    EXPECT_EQ(path[count - 1], loaded.polyAt(9.5f, 0.5f));
    EXPECT_EQ(stamp, loaded.mesh.getTimestamp());
    // The slot read is free again for the next request.
    EXPECT_EQ(q.request(-9.5f, 9.5f, -8.5f, 9.5f), 9u);
}

TEST(PathRequestQueue, AStaleMarkedSearchCarriesStampZero)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    QueueOnMesh q(loaded);
    const dtPathQueueRef handle = q.request(-9.5f, 0.5f, 9.5f, 0.5f);
    q.queue.update(3);
    ASSERT_EQ(q.queue.getRequestStatus(handle), DT_IN_PROGRESS);
    // Marking does not stop the search, which still runs to its end and gives a path.
    q.queue.markStale(handle);
    while (!dtStatusSucceed(q.queue.getRequestStatus(handle)))
        q.queue.update(100);
    dtPolyRef path[256];
    int count = 0;
    // Starts at 7, so that the 0 checked below must have been written by the call.
    uint32_t stamp = 7;
    // Room for 4 references cuts the longer path short, and the call still succeeds.
    ASSERT_EQ(q.queue.getPathResult(handle, path, &count, &stamp, 4), DT_SUCCESS);
    EXPECT_EQ(stamp, 0u);
    EXPECT_EQ(count, 4);

    // A search whose ends are no polygons fails, and the failure is kept for reading too.
    const float pos[3] = {0.0f, 0.0f, 0.0f};
    const dtPathQueueRef bad = q.queue.request(0, 0, pos, pos, &loaded.filter);
    q.queue.update(100);
    // The null references were accepted by request, and the fault shows once update runs the
    // search. The detail bit tells it from an unknown handle.
    EXPECT_EQ(q.queue.getRequestStatus(bad), DT_FAILURE | DT_INVALID_PARAM);
}
