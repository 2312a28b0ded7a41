/*
 * Exercises the frame store behind animator recording: how it fills, wraps, is searched by time
 * and is resized. RecordFrames stamps each snapshot with a running number, and FrameMark reads
 * that number back, so a test can tell which recorded frame sits in a slot. Capacity decides the
 * behaviour: a positive one gives a ring, 0 grows without limit, and the initial -1 stores
 * nothing. Start and end index give the oldest and newest frame of the ring.
 */
#include <gtest/gtest.h>

#include "Runtime/animator/AnimatorRecorder.h"
#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// The frame number a snapshot was taken of, kept in a field nothing else touches here.
float FrameMark(const AvatarPlayback::Frame& frame)
{
    return static_cast<const dozidad::AvatarMemory*>(frame.snapshot)->m_PivotWeight;
}

// Counts matches that do not overlap, resuming after the end of each one. The searched text must
// not be empty, or the search would never move on.
int Occurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

void RecordFrames(AvatarPlayback& playback, int count, float deltaTime)
{
    // One memory object is reused for all frames, so the marks differ only if RecordFrame keeps
    // its own copy. Marks restart at 1 on each call.
    dozidad::AvatarMemory memory;
    for (int i = 1; i <= count; ++i)
    {
        memory.m_PivotWeight = static_cast<float>(i);
        playback.RecordFrame(memory, deltaTime);
    }
}
}

TEST(AvatarPlayback, ARingKeepsTheNewestFramesAndTheFirstFrameStartsAtZero)
{
    AvatarPlayback playback;
    playback.SetFrameCapacity(3);
    // Five frames land at 0, 0.25, 0.5, 0.75 and 1.0 s. Three slots keep marks 3, 4 and 5, so the
    // oldest is at 0.5 and the stop time is 1.0.
    RecordFrames(playback, 5, 0.25f);

    ASSERT_EQ(playback.GetFrames().size(), 3u);
    const AvatarPlayback::Frame& oldest = playback.GetFrames()[playback.GetStartIndex()];
    EXPECT_EQ(FrameMark(oldest), 3.0f);
    EXPECT_FLOAT_EQ(oldest.time, 0.5f);
    EXPECT_EQ(FrameMark(playback.GetFrames()[playback.GetEndIndex()]), 5.0f);
    EXPECT_FLOAT_EQ(playback.GetStopTime(), 1.0f);

    AvatarPlayback first;
    first.SetFrameCapacity(0);
    // The step of the very first frame, here 7 s, is not counted: recording begins at time 0.
    RecordFrames(first, 1, 7.0f);
    EXPECT_EQ(first.GetCurrentTime(), 0.0f);
}

TEST(AvatarPlayback, FindFrameTakesTheLastFrameNotLaterThanTheTimeClampedAtBothEnds)
{
    AvatarPlayback playback;
    playback.SetFrameCapacity(0); // unbounded
    EXPECT_EQ(playback.FindFrame(1.0f), nullptr);
    RecordFrames(playback, 4, 0.5f); // times 0, 0.5, 1, 1.5

    struct Case
    {
        float time;
        float mark;
    };
    // 0.7 lies between the frames at 0.5 and 1, so the earlier one, mark 2, is taken; 1.0 hits
    // mark 3 exactly. -3 and 9 fall outside and give the first and last frame.
    for (const Case& c : {Case{-3.0f, 1.0f}, Case{0.0f, 1.0f}, Case{0.7f, 2.0f}, Case{1.0f, 3.0f}, Case{9.0f, 4.0f}})
    {
        const AvatarPlayback::Frame* frame = playback.FindFrame(c.time);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(FrameMark(*frame), c.mark) << c.time;
        // A search also moves the current time, to that of the frame found and not to the time
        // asked for.
        EXPECT_EQ(playback.GetCurrentTime(), frame->time);
    }
}

TEST(AvatarPlayback, WithoutFrameStorageEachFrameWarnsAndNothingIsKept)
{
    ConsoleCapture console;
    AvatarPlayback playback; // capacity -1
    RecordFrames(playback, 2, 0.1f);
    EXPECT_EQ(Occurrences(console.Text(), "Could not record Animator. Frame allocation has failed."), 2);
    EXPECT_EQ(playback.FindFrame(0.0f), nullptr);
    EXPECT_EQ(playback.GetCurrentTime(), -1.0f);
}

TEST(AvatarPlayback, ChangingTheCapacityClearsAndSizesTheRing)
{
    AvatarPlayback playback;
    playback.SetFrameCapacity(0);
    RecordFrames(playback, 4, 0.1f);
    playback.SetFrameCapacity(2);
    // The four old frames are dropped: start index -1 means nothing is recorded, while the frame
    // array already has its two slots. Its size is thus not the number of recorded frames.
    EXPECT_EQ(playback.GetStartIndex(), -1);
    EXPECT_EQ(playback.GetFrames().size(), 2u);
    RecordFrames(playback, 3, 0.1f);
    // Of marks 1, 2 and 3 the ring of two keeps 2 and 3.
    EXPECT_EQ(FrameMark(playback.GetFrames()[playback.GetStartIndex()]), 2.0f);
}
