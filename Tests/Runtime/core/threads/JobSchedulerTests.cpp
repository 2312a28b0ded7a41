/*
 * Checks the life of a job group: BeginGroup reserves room, SubmitJob hands in jobs, and
 * WaitForGroup returns when they have run and frees the group for reuse. The small job functions
 * either return a value or count their runs, and CountRun also notes whether it ran on the
 * submitting thread. Jobs receive bare pointers to variables of the test, so a group has to be
 * waited for before those variables go.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
constexpr int kWorkers = 4;

// Each job squares its index; the result tells which job wrote which slot.
void* Square(void* userData)
{
    // The index travels in the pointer value itself, and so does the square on the way back; no
    // memory has to be kept alive for it.
    const intptr_t index = reinterpret_cast<intptr_t>(userData);
    return reinterpret_cast<void*>(index * index);
}

// The caller is set before the first job is submitted and only read afterwards. The counters are
// atomic because several workers may raise them at once.
struct CallerRecord
{
    ThreadID caller;
    std::atomic<int> runs{0};
    std::atomic<int> runsOnCaller{0};
};

void* CountRun(void* userData)
{
    CallerRecord* record = static_cast<CallerRecord*>(userData);
    record->runs.fetch_add(1);
    if (pthread_equal(GetCurrentThreadID(), record->caller))
        record->runsOnCaller.fetch_add(1);
    return nullptr;
}

// The console form of an error entry without a source file.
std::string LoggedError(const std::string& message, int line)
{
    // The reported line is part of the compared text, so moving a logging call in the scheduler
    // means a new number in the tests.
    return message + "\n \n(Filename:  Line: " + std::to_string(line) + ")\n\n";
}

void* CountOnly(void* userData)
{
    static_cast<std::atomic<int>*>(userData)->fetch_add(1);
    return nullptr;
}
}

TEST(JobScheduler, WorkerCountIsProcessorsLessOneAtMost128)
{
    const struct
    {
        // One processor is left out of the count, so 4 give 3 workers, and from 129 upwards the
        // result stays at 128. Zero processors give 0, not -1.
        int processors, workers;
    } cases[] = {{1, 0}, {2, 1}, {4, 3}, {129, 128}, {200, 128}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(JobScheduler::WorkerCountForProcessors(c.processors), c.workers) << c.processors;
}

TEST(JobScheduler, GlobalSchedulerUsesEveryProcessorButOne)
{
    ASSERT_EQ(GetJobScheduler(), nullptr);
    CreateJobScheduler();
    ASSERT_NE(GetJobScheduler(), nullptr);
    EXPECT_EQ(GetJobScheduler()->GetThreadCount(),
              JobScheduler::WorkerCountForProcessors(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN))));
    EXPECT_EQ(GetJobScheduler()->GetGroupCount(), 16);
    // Without this the scheduler would outlive the test, and a repeated run would fail at the
    // first assertion.
    DestroyJobScheduler();
    EXPECT_EQ(GetJobScheduler(), nullptr);
}

TEST(JobScheduler, EveryResultIsStoredWhenWaitForGroupReturns)
{
    constexpr int kJobs = 300;
    JobScheduler scheduler(kWorkers, 16, -1);
    std::vector<void*> results(kJobs, nullptr);

    const int group = scheduler.BeginGroup(kJobs);
    ASSERT_NE(group, kNoJobGroup);
    // The room is rounded up: 300 jobs get 512 places, as a single job gets 256 in a later test.
    EXPECT_EQ(scheduler.GetJobCapacity(group), 512);
    // The vector has its full size before the first job and does not grow, so the addresses given
    // to the workers stay valid.
    for (intptr_t i = 0; i < kJobs; ++i)
        ASSERT_TRUE(scheduler.SubmitJob(group, Square, reinterpret_cast<void*>(i), &results[i]));
    scheduler.WaitForGroup(group);

    for (intptr_t i = 0; i < kJobs; ++i)
        ASSERT_EQ(reinterpret_cast<intptr_t>(results[i]), i * i) << "job " << i;
}

TEST(JobScheduler, GroupsAreReusedFrameAfterFrame)
{
    // Many short groups, several in flight at once, exercise a group's release and reuse
    // while workers may still be leaving it.
    JobScheduler scheduler(kWorkers, 16, -1);
    std::atomic<int> runs{0};
    constexpr int kFrames = 300, kGroupsPerFrame = 3, kJobsPerGroup = 7;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        int groups[kGroupsPerFrame];
        for (int& group : groups)
        {
            group = scheduler.BeginGroup(kJobsPerGroup);
            ASSERT_NE(group, kNoJobGroup);
            for (int j = 0; j < kJobsPerGroup; ++j)
                scheduler.SubmitJob(group, CountOnly, &runs, nullptr);
        }
        for (int group : groups)
            scheduler.WaitForGroup(group);
        // The counter is not reset between frames: it stands at 21 after the first and at 6300
        // after the last. A wait that returned too early could leave it short.
        ASSERT_EQ(runs.load(), (frame + 1) * kGroupsPerFrame * kJobsPerGroup);
    }
}

TEST(JobScheduler, WithoutWorkersJobsRunAtOnceWhateverTheGroup)
{
    JobScheduler scheduler(0, 16, -1);
    void* result = nullptr;
    const int group = scheduler.BeginGroup(4);
    ASSERT_TRUE(scheduler.SubmitJob(group, Square, reinterpret_cast<void*>(3), &result));
    EXPECT_EQ(reinterpret_cast<intptr_t>(result), 9);
    // With no workers a job runs inside SubmitJob, so its result is there before any wait, and a
    // group number that was never handed out makes no difference.
    ASSERT_TRUE(scheduler.SubmitJob(99, Square, reinterpret_cast<void*>(5), &result));
    EXPECT_EQ(reinterpret_cast<intptr_t>(result), 25);
    scheduler.WaitForGroup(group);
    // The group is free again.
    EXPECT_EQ(scheduler.BeginGroup(1), group);
}

TEST(JobScheduler, JobsBeyondTheReservedRoomRunOnTheCaller)
{
    JobScheduler scheduler(kWorkers, 16, -1);
    CallerRecord record{GetCurrentThreadID()};

    // BeginGroup(0) reserves no room: the job runs inside SubmitJob.
    const int empty = scheduler.BeginGroup(0);
    EXPECT_EQ(scheduler.GetJobCapacity(empty), 0);
    ASSERT_TRUE(scheduler.SubmitJob(empty, CountRun, &record, nullptr));
    EXPECT_EQ(record.runs.load(), 1);
    EXPECT_EQ(record.runsOnCaller.load(), 1);
    scheduler.WaitForGroup(empty);

    // One job past a 256-job reservation.
    const int group = scheduler.BeginGroup(1);
    ASSERT_EQ(scheduler.GetJobCapacity(group), 256);
    for (int i = 0; i < 256; ++i)
        scheduler.SubmitJob(group, CountOnly, &record.runs, nullptr);
    // The 256 jobs above raise the run count but not the caller count, which is still 1 from the
    // empty group. Only the 257th job can raise it to 2. It runs here even if workers have already
    // finished some of the others, so finished jobs do not give their room back while the group is
    // open.
    const int onCallerBefore = record.runsOnCaller.load();
    ASSERT_TRUE(scheduler.SubmitJob(group, CountRun, &record, nullptr));
    EXPECT_EQ(record.runsOnCaller.load(), onCallerBefore + 1);
    scheduler.WaitForGroup(group);
    EXPECT_EQ(record.runs.load(), 1 + 256 + 1);
}

TEST(JobScheduler, SeventeenthGroupIsRefusedButItsJobsStillRun)
{
    JobScheduler scheduler(kWorkers, 16, -1);
    int groups[16];
    for (int i = 0; i < 16; ++i)
    {
        groups[i] = scheduler.BeginGroup(1);
        ASSERT_EQ(groups[i], i);
    }

    ConsoleCapture console;
    const int refused = scheduler.BeginGroup(1);
    EXPECT_EQ(refused, kNoJobGroup);
    EXPECT_EQ(console.Text(), LoggedError("JobScheduler: too many job groups", 301));

    void* result = nullptr;
    // kNoJobGroup is accepted as a group: the job has run by the time SubmitJob returns, and
    // waiting for it logs nothing further.
    EXPECT_TRUE(scheduler.SubmitJob(refused, Square, reinterpret_cast<void*>(6), &result));
    EXPECT_EQ(reinterpret_cast<intptr_t>(result), 36);
    scheduler.WaitForGroup(refused);
    EXPECT_EQ(console.Text(), LoggedError("JobScheduler: too many job groups", 301));

    for (int group : groups)
        scheduler.WaitForGroup(group);
    EXPECT_NE(scheduler.BeginGroup(1), kNoJobGroup);
}

TEST(JobScheduler, UnknownGroupIdsAreLoggedAndRefused)
{
    JobScheduler scheduler(kWorkers, 16, -1);
    std::atomic<int> runs{0};
    // 16 is one past the last group. None of the three equals kNoJobGroup, with which the job
    // would run. Each number is logged twice, once by SubmitJob and once by WaitForGroup.
    for (int groupId : {16, -2, 1000})
    {
        ConsoleCapture console;
        EXPECT_FALSE(scheduler.SubmitJob(groupId, CountOnly, &runs, nullptr));
        scheduler.WaitForGroup(groupId);
        EXPECT_EQ(console.Text(), LoggedError("Invalid job group ID", 272) + LoggedError("Invalid job group ID", 351))
            << groupId;
    }
    EXPECT_EQ(runs.load(), 0);
}

TEST(JobScheduler, EmptyGroupWaitReturnsAtOnce)
{
    JobScheduler scheduler(kWorkers, 16, -1);
    const int group = scheduler.BeginGroup(0);
    scheduler.WaitForGroup(group);
    // Getting the same number again shows that the wait released the group although it never held
    // a job.
    EXPECT_EQ(scheduler.BeginGroup(0), group);
}
