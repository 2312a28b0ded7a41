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
    explicit SelectiveRenderDelegate(std::vector<std::string>& log, bool answersFrames, bool answersActive)
        : m_Log(log), m_AnswersFrames(answersFrames), m_AnswersActive(answersActive)
    {
    }
    void onFrameResolved() override { m_Log.push_back("frame"); }
    bool AnswersOnFrameResolved() const override { return m_AnswersFrames; }
    void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override { params->renderW = 320; }
    bool AnswersOnBeforeMainDisplaySurfaceRecreate() const override { return true; }
    void didBecomeActive() override { m_Log.push_back("active"); }
    bool AnswersDidBecomeActive() const override { return m_AnswersActive; }

private:
    std::vector<std::string>& m_Log;
    bool m_AnswersFrames;
    bool m_AnswersActive;
};
} // namespace

TEST(RenderPluginArrayDelegate, ForwardsInOrderAndSkipsWhatAnElementDoesNotAnswer)
{
    std::vector<std::string> log;
    RenderPluginArrayDelegate array;
    array.delegateArray.push_back(std::make_shared<SelectiveRenderDelegate>(log, true, false));
    array.delegateArray.push_back(std::make_shared<SelectiveRenderDelegate>(log, false, false));
    array.delegateArray.push_back(std::make_shared<SelectiveRenderDelegate>(log, true, false));
    array.onFrameResolved();
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "frame"}));

    // A delegate may change the parameters of a surface rebuild.
    RenderingSurfaceParams params;
    array.onBeforeMainDisplaySurfaceRecreate(&params);
    EXPECT_EQ(params.renderW, 320);
}

TEST(RenderPluginDelegate, MainDisplayInitedSubscribesToTheLifecycleMessagesItAnswers)
{
    std::vector<std::string> log;
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    const size_t observersBefore = center.GetObserverCount();
    {
        SelectiveRenderDelegate delegate(log, false, true);
        delegate.mainDisplayInited(nullptr);
        EXPECT_EQ(center.GetObserverCount(), observersBefore + 1);
        center.Post("UIApplicationDidBecomeActiveNotification", nullptr);
        center.Post("UIApplicationWillResignActiveNotification", nullptr);
        EXPECT_EQ(log, (std::vector<std::string>{"active"}));
    }
    // A delegate that goes stops listening.
    EXPECT_EQ(center.GetObserverCount(), observersBefore);
}
