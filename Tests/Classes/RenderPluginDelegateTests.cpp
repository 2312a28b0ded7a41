/*
 * Checks how render plugin delegates receive messages, directly and through an array that forwards
 * to its elements in turn. Each optional message has a matching Answers method, and both the array
 * and the notification subscription ask it before they deliver. The test delegates write to a log
 * owned by the test, so the log's contents show which messages got through. Lifecycle messages
 * arrive through the process-wide notification center once mainDisplayInited has subscribed the
 * delegate, and its destruction ends that subscription.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/DarevView.h"
#include "Platform/Host/HostViews.h"

namespace
{
// Answers only what it is told to, and records what reached it.
class SelectiveRenderDelegate : public RenderPluginDelegate
{
public:
    // The two flags decide what the Answers methods return, so one class can stand for elements
    // that take a message and for elements that skip it.
    explicit SelectiveRenderDelegate(std::vector<std::string>& log, bool answersFrames, bool answersActive)
        : m_Log(log), m_AnswersFrames(answersFrames), m_AnswersActive(answersActive)
    {
    }
    void onFrameResolved() override { m_Log.push_back("frame"); }
    bool AnswersOnFrameResolved() const override { return m_AnswersFrames; }
    // Writes into the caller's structure, which is how a delegate changes the surface about to be
    // rebuilt. Its Answers method is fixed to true, so the constructor's flags do not affect it.
    void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override { params->renderW = 320; }
    bool AnswersOnBeforeMainDisplaySurfaceRecreate() const override { return true; }
    void didBecomeActive() override { m_Log.push_back("active"); }
    bool AnswersDidBecomeActive() const override { return m_AnswersActive; }

private:
    // A reference, so the log must outlive the delegate; the tests declare the log first for that
    // reason.
    std::vector<std::string>& m_Log;
    bool m_AnswersFrames;
    bool m_AnswersActive;
};
} // namespace

// Answers every lifecycle message and the array's state messages, recording their names.
class LifecycleRenderDelegate : public RenderPluginDelegate
{
public:
    explicit LifecycleRenderDelegate(std::vector<std::string>& log) : m_Log(log) {}
    void didFinishLaunching() override { m_Log.push_back("didFinishLaunching"); }
    void didBecomeActive() override { m_Log.push_back("didBecomeActive"); }
    void willResignActive() override { m_Log.push_back("willResignActive"); }
    void didEnterBackground() override { m_Log.push_back("didEnterBackground"); }
    void willEnterForeground() override { m_Log.push_back("willEnterForeground"); }
    void willTerminate() override { m_Log.push_back("willTerminate"); }
    bool AnswersDidFinishLaunching() const override { return true; }
    bool AnswersDidBecomeActive() const override { return true; }
    bool AnswersWillResignActive() const override { return true; }
    bool AnswersDidEnterBackground() const override { return true; }
    bool AnswersWillEnterForeground() const override { return true; }
    bool AnswersWillTerminate() const override { return true; }
    // This message comes from the array's forwarder, unlike the six above, which come from
    // notifications.
    void onDidReceiveMemoryWarning() override { m_Log.push_back("onDidReceiveMemoryWarning"); }
    bool AnswersOnDidReceiveMemoryWarning() const override { return true; }

private:
    std::vector<std::string>& m_Log;
};

TEST(RenderPluginArrayDelegate, ForwardsInOrderAndSkipsWhatAnElementDoesNotAnswer)
{
    std::vector<std::string> log;
    RenderPluginArrayDelegate array;
    array.delegateArray.push_back(std::make_shared<SelectiveRenderDelegate>(log, true, false));
    array.delegateArray.push_back(std::make_shared<SelectiveRenderDelegate>(log, false, false));
    array.delegateArray.push_back(std::make_shared<SelectiveRenderDelegate>(log, true, false));
    array.onFrameResolved();
    // The second element does not answer frames, so two entries come from three elements.
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "frame"}));

    // A delegate may change the parameters of a surface rebuild.
    RenderingSurfaceParams params;
    array.onBeforeMainDisplaySurfaceRecreate(&params);
    // The change made by the elements is visible in the test's own structure, because the array
    // passes the pointer on.
    EXPECT_EQ(params.renderW, 320);

    // The state forwarders reach the elements that answer them.
    std::vector<std::string> states;
    RenderPluginArrayDelegate stateArray;
    stateArray.delegateArray.push_back(std::make_shared<LifecycleRenderDelegate>(states));
    stateArray.delegateArray.push_back(std::make_shared<SelectiveRenderDelegate>(states, true, true));
    stateArray.onDidReceiveMemoryWarning();
    stateArray.onDidBecomeActive();
    // Both elements answer didBecomeActive, yet the second call adds nothing: onDidBecomeActive is
    // a separate message that neither of them answers. The memory warning is recorded once, as the
    // second element does not answer it.
    EXPECT_EQ(states, (std::vector<std::string>{"onDidReceiveMemoryWarning"}));
}

TEST(RenderPluginArrayDelegate, AnEmptyElementFailsTheAssertionAtTheFirstForwardedCall)
{
    std::vector<std::string> log;
    RenderPluginArrayDelegate array;
    array.delegateArray.push_back(std::make_shared<SelectiveRenderDelegate>(log, true, false));
    // The empty pointer is accepted here without complaint; the check comes when a message is
    // forwarded.
    array.delegateArray.push_back(nullptr);
    // The call runs in a child process, so the test goes on after the assertion ends it. The text
    // is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(array.onFrameResolved(), "only render delegates can be added to RenderPluginArrayDelegate "
                                          "\\(Classes/PluginBase/RenderPluginDelegate:22\\)");
    // The different number in the message shows that this forwarder makes its own check of the
    // elements.
    EXPECT_DEATH(array.onOrientationChange(3), "RenderPluginDelegate:30");
}

TEST(RenderPluginDelegate, MainDisplayInitedSubscribesToTheLifecycleMessagesItAnswers)
{
    std::vector<std::string> log;
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    // The center is shared by the whole process and may already have observers, so the test
    // compares against this count instead of a fixed number.
    const size_t observersBefore = center.GetObserverCount();
    {
        // The inner block destroys the delegate before the last check, while the log it writes to
        // still exists.
        SelectiveRenderDelegate delegate(log, false, true);
        delegate.mainDisplayInited(nullptr);
        // One observer is added because becoming active is the one lifecycle message this delegate
        // answers.
        EXPECT_EQ(center.GetObserverCount(), observersBefore + 1);
        center.Post("UIApplicationDidBecomeActiveNotification", nullptr);
        center.Post("UIApplicationWillResignActiveNotification", nullptr);
        // The resign-active notification posted above finds no subscription of this delegate and
        // leaves no entry.
        EXPECT_EQ(log, (std::vector<std::string>{"active"}));
    }
    // A delegate that goes stops listening.
    EXPECT_EQ(center.GetObserverCount(), observersBefore);
}

TEST(RenderPluginDelegate, EveryLifecycleNotificationOfTheApplicationReachesAListener)
{
    std::vector<std::string> log;
    LifecycleRenderDelegate delegate(log);
    delegate.mainDisplayInited(nullptr);
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    for (const char* name : {kHostDidFinishLaunchingNotification, kHostDidBecomeActiveNotification,
                             kHostWillResignActiveNotification, kHostDidEnterBackgroundNotification,
                             kHostWillEnterForegroundNotification, kHostWillTerminateNotification})
        center.Post(name, nullptr);
    // Delivery happens inside Post, so the entries stand in the order of posting and can be
    // checked right after the loop.
    EXPECT_EQ(log, (std::vector<std::string>{"didFinishLaunching", "didBecomeActive", "willResignActive",
                                             "didEnterBackground", "willEnterForeground", "willTerminate"}));
}
