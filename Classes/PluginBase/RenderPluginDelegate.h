// Render-plug-in delegates: an optional receiver told when the main display's surface exists, is
// rebuilt, rotates and has resolved a frame. A message a delegate does not answer is skipped;
// with no delegate every call does nothing. A delegate told of the main display listens to the
// application's lifecycle notifications it answers. The array delegate fans each call out in
// order.
#pragma once

#include <memory>
#include <vector>

struct DarevDisplaySurfaceBase;
struct RenderingSurfaceParams;

class RenderPluginDelegate
{
public:
    virtual ~RenderPluginDelegate();

    // Stores the surface and subscribes the delegate to the lifecycle notifications it answers.
    virtual void mainDisplayInited(DarevDisplaySurfaceBase* surface);
    // The optional messages: answered only by delegates that override the matching Answers*.
    virtual void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) {}
    virtual void onAfterMainDisplaySurfaceRecreate() {}
    virtual void onOrientationChange(int) {}
    virtual void onFrameResolved() {}
    virtual bool AnswersOnBeforeMainDisplaySurfaceRecreate() const { return false; }
    virtual bool AnswersOnAfterMainDisplaySurfaceRecreate() const { return false; }
    virtual bool AnswersOnOrientationChange() const { return false; }
    virtual bool AnswersOnFrameResolved() const { return false; }

    // The lifecycle listener messages (all optional), each with its Answers* test.
    virtual void didFinishLaunching() {}
    virtual void didBecomeActive() {}
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void willTerminate() {}
    virtual bool AnswersDidFinishLaunching() const { return false; }
    virtual bool AnswersDidBecomeActive() const { return false; }
    virtual bool AnswersWillResignActive() const { return false; }
    virtual bool AnswersDidEnterBackground() const { return false; }
    virtual bool AnswersWillEnterForeground() const { return false; }
    virtual bool AnswersWillTerminate() const { return false; }

    // What the array delegate passes on of the application's state (the host itself never calls
    // them), each optional with its Answers* test.
    virtual void onDidBecomeActive() {}
    virtual void onWillResignActive() {}
    virtual void onDidReceiveMemoryWarning() {}
    virtual void onWillTerminate() {}
    virtual bool AnswersOnDidBecomeActive() const { return false; }
    virtual bool AnswersOnWillResignActive() const { return false; }
    virtual bool AnswersOnDidReceiveMemoryWarning() const { return false; }
    virtual bool AnswersOnWillTerminate() const { return false; }

    DarevDisplaySurfaceBase* mainDisplaySurface = nullptr;
};

class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    void mainDisplayInited(DarevDisplaySurfaceBase* surface) override;
    void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override;
    void onAfterMainDisplaySurfaceRecreate() override;
    void onOrientationChange(int orientation) override;
    void onFrameResolved() override;
    void onDidBecomeActive() override;
    void onWillResignActive() override;
    void onDidReceiveMemoryWarning() override;
    void onWillTerminate() override;
    bool AnswersOnBeforeMainDisplaySurfaceRecreate() const override { return true; }
    bool AnswersOnAfterMainDisplaySurfaceRecreate() const override { return true; }
    bool AnswersOnOrientationChange() const override { return true; }
    bool AnswersOnFrameResolved() const override { return true; }
    bool AnswersOnDidBecomeActive() const override { return true; }
    bool AnswersOnWillResignActive() const override { return true; }
    bool AnswersOnDidReceiveMemoryWarning() const override { return true; }
    bool AnswersOnWillTerminate() const override { return true; }

    // Every element must be a render delegate: an empty one fails the host's assertion at the
    // first forwarded call.
    std::vector<std::shared_ptr<RenderPluginDelegate>> delegateArray;

private:
    // Sends the message to each element that answers it, in order.
    template <typename Send>
    void callSelectorOnArray(bool (RenderPluginDelegate::*answers)() const, int line, Send send);
};
