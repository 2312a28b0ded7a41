// A frame and time service (Corvane.Engine): a clock that announces each frame to its listeners.
// Every event takes void(const CvCallback&, Corvane::Engine::FrameService* service).
#pragma once

#include "Game/Framework/CvCallback.h"

namespace Corvane::Engine
{
struct FrameService
{
    SCRIPT_VIRTUAL_INTERFACE(FrameService, kGameAssemblyName, "Corvane.Engine", "FrameService")
public:
    virtual ~FrameService() = default;
    virtual void add_UpdateFrame(CvCallback* callback) = 0;
    virtual void remove_UpdateFrame(CvCallback* callback) = 0;
    virtual void add_WillResetTime(CvCallback* callback) = 0;
    virtual void remove_WillResetTime(CvCallback* callback) = 0;
    virtual void add_DidResetTime(CvCallback* callback) = 0;
    virtual void remove_DidResetTime(CvCallback* callback) = 0;
    virtual float get_time() = 0;
    virtual float get_deltaTime() = 0;
    virtual void ResetTime() = 0;
};

// The three events every implementation keeps.
struct FrameServiceEvents : virtual FrameService
{
    void add_UpdateFrame(CvCallback* callback) override { UpdateFrame.push_back(callback); }
    void remove_UpdateFrame(CvCallback* callback) override { RemoveLastSame(UpdateFrame, callback); }
    void add_WillResetTime(CvCallback* callback) override { WillResetTime.push_back(callback); }
    void remove_WillResetTime(CvCallback* callback) override { RemoveLastSame(WillResetTime, callback); }
    void add_DidResetTime(CvCallback* callback) override { DidResetTime.push_back(callback); }
    void remove_DidResetTime(CvCallback* callback) override { RemoveLastSame(DidResetTime, callback); }

    CvCallbackList UpdateFrame;
    CvCallbackList WillResetTime;
    CvCallbackList DidResetTime;
};
}
