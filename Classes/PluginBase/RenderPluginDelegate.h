// Render-plug-in delegates: an optional receiver told when the main display's surface exists, is
// rebuilt, rotates and has resolved a frame. A message a delegate does not answer is skipped;
// with no delegate every call does nothing. The array delegate fans each call out in order.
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
    virtual void didBecomeActive() {}
    virtual void willResignActive() {}
    virtual void willTerminate() {}
    virtual bool AnswersDidBecomeActive() const { return false; }
    virtual bool AnswersWillResignActive() const { return false; }
    virtual bool AnswersWillTerminate() const { return false; }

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
    bool AnswersOnBeforeMainDisplaySurfaceRecreate() const override { return true; }
    bool AnswersOnAfterMainDisplaySurfaceRecreate() const override { return true; }
    bool AnswersOnOrientationChange() const override { return true; }
    bool AnswersOnFrameResolved() const override { return true; }

    std::vector<std::shared_ptr<RenderPluginDelegate>> delegateArray;
};
