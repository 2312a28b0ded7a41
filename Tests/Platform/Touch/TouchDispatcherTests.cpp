#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Touch/TouchDispatcher.h"

namespace
{
// One line per batch: the callback, then each changed touch's phase and the size of the event.
class TouchBatchRecorder : public TouchResponder
{
public:
    void TouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet& all) override { Record("began", touches, all); }
    void TouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet& all) override { Record("moved", touches, all); }
    void TouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet& all) override { Record("ended", touches, all); }
    void TouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet& all) override
    {
        Record("cancelled", touches, all);
    }

    std::vector<std::string> batches;
    std::vector<PlatformTouch> lastAll;

private:
    void Record(const char* name, const PlatformTouchSet& touches, const PlatformTouchSet& all)
    {
        std::string line = name;
        for (const PlatformTouch* touch : touches)
            line += " " + std::to_string(touch->phase);
        batches.push_back(line + " of " + std::to_string(all.size()));
        lastAll.clear();
        for (const PlatformTouch* touch : all)
            lastAll.push_back(*touch);
    }
};

struct TouchDispatcherFixture
{
    TouchDispatcherFixture()
    {
        mainView.bounds = {320, 480};
        dispatcher.SetMainView(&mainView, &recorder);
    }
    HostView mainView;
    TouchBatchRecorder recorder;
    TouchDispatcher dispatcher;
};
} // namespace

TEST(TouchDispatcher, EachChangeIsOneBatchAndTheOthersStandStill)
{
    TouchDispatcherFixture f;
    f.dispatcher.Begin({1, 1}, {10, 10}, 1.0);
    f.dispatcher.Begin({1, 2}, {50, 10}, 1.0);
    f.dispatcher.Move({1, 2}, {60, 20}, 1.1);
    ASSERT_EQ(f.recorder.lastAll.size(), 2u);
    EXPECT_EQ(f.recorder.lastAll[0].phase, kPlatformTouchStationary);
    EXPECT_EQ(f.recorder.lastAll[1].previousWindowLocation.x, 50.0);
    // Unknown fingers are not the platform's.
    f.dispatcher.Move({1, 9}, {0, 0}, 1.1);
    f.dispatcher.End({1, 1}, {10, 10}, 1.2);
    f.dispatcher.End({1, 2}, {60, 20}, 1.3);
    EXPECT_EQ(f.recorder.batches, (std::vector<std::string>{"began 0 of 1", "began 0 of 2", "moved 1 of 2",
                                                             "ended 3 of 2", "ended 3 of 1"}));
    EXPECT_EQ(f.dispatcher.GetLiveTouchCount(), 0u);
}

TEST(TouchDispatcher, TouchesBelongToTheTopOverlayWhereTheyBegan)
{
    TouchDispatcherFixture f;
    HostView banner;
    banner.bounds = {320, 50};
    banner.origin = {0, 430};
    HostView button;
    button.bounds = {40, 40};
    button.origin = {0, 435};
    f.dispatcher.AddOverlay(&banner);
    f.dispatcher.AddOverlay(&button);
    f.dispatcher.Begin({1, 1}, {20, 440}, 0.0);
    f.dispatcher.Begin({1, 2}, {200, 440}, 0.0);
    f.dispatcher.Begin({1, 3}, {200, 100}, 0.0);
    ASSERT_EQ(f.recorder.lastAll.size(), 3u);
    EXPECT_EQ(f.recorder.lastAll[0].view, &button);
    EXPECT_EQ(f.recorder.lastAll[1].view, &banner);
    EXPECT_EQ(f.recorder.lastAll[2].view, &f.mainView);
    const HostPoint inBanner = f.recorder.lastAll[1].LocationInView(banner);
    EXPECT_EQ(inBanner.x, 200.0);
    EXPECT_EQ(inBanner.y, 10.0);
}

// An overlay with a responder of its own (a movie's cancel view) takes the touches that begin on
// it; once it is removed their later phases go to no one.
TEST(TouchDispatcher, AnOverlaysOwnResponderTakesTheTouchesThatBeginOnIt)
{
    TouchDispatcherFixture f;
    HostView cover;
    cover.bounds = {320, 240};
    TouchBatchRecorder coverRecorder;
    f.dispatcher.AddOverlay(&cover, &coverRecorder);
    f.dispatcher.Begin({1, 1}, {10, 10}, 0.0);
    f.dispatcher.Begin({1, 2}, {10, 300}, 0.0);
    f.dispatcher.End({1, 1}, {10, 10}, 0.1);
    EXPECT_EQ(coverRecorder.batches, (std::vector<std::string>{"began 0 of 1", "ended 3 of 2"}));
    EXPECT_EQ(f.recorder.batches, (std::vector<std::string>{"began 0 of 2"}));

    f.dispatcher.Begin({1, 3}, {20, 20}, 0.2);
    f.dispatcher.RemoveOverlay(&cover);
    f.dispatcher.Move({1, 3}, {30, 20}, 0.3);
    f.dispatcher.CancelAll(0.4);
    EXPECT_EQ(coverRecorder.batches.size(), 3u);
    EXPECT_EQ(f.recorder.batches, (std::vector<std::string>{"began 0 of 2", "cancelled 4 of 2"}));
}

TEST(TouchDispatcher, SingleTouchViewsTakeOneFingerAndQuickTapsCount)
{
    TouchDispatcherFixture f;
    f.dispatcher.SetMultipleTouchEnabled(false);
    f.dispatcher.Begin({1, 1}, {100, 100}, 1.0);
    f.dispatcher.Begin({1, 2}, {200, 200}, 1.0);
    EXPECT_EQ(f.dispatcher.GetLiveTouchCount(), 1u);
    f.dispatcher.End({1, 1}, {100, 100}, 1.1);

    struct Case
    {
        HostPoint at;
        double time;
        int tapCount;
    };
    const Case taps[] = {{{102, 100}, 1.3, 2}, {{102, 100}, 1.5, 3}, {{102, 100}, 2.5, 1}, {{200, 100}, 2.6, 1}};
    for (const Case& tap : taps)
    {
        f.dispatcher.Begin({1, 1}, tap.at, tap.time);
        ASSERT_EQ(f.recorder.lastAll.size(), 1u);
        EXPECT_EQ(f.recorder.lastAll[0].tapCount, tap.tapCount) << tap.time;
        f.dispatcher.End({1, 1}, tap.at, tap.time + 0.05);
    }
}

TEST(TouchDispatcher, FocusLossCancelsEveryFingerInOneBatch)
{
    TouchDispatcherFixture f;
    f.dispatcher.Begin({1, 1}, {10, 10}, 0.0);
    f.dispatcher.Begin(TouchDispatcher::kMouseFinger, {30, 10}, 0.0);
    f.dispatcher.CancelAll(0.5);
    EXPECT_EQ(f.recorder.batches.back(), "cancelled 4 4 of 2");
    EXPECT_EQ(f.dispatcher.GetLiveTouchCount(), 0u);
    f.dispatcher.CancelAll(0.6);
    EXPECT_EQ(f.recorder.batches.size(), 3u);
}
