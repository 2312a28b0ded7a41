// Frame and time services (Corvane.Engine): a clock that announces each frame to its listeners.
// DarevFrameService ticks with the engine's Update, CoroutineTimeService from a coroutine at the
// end of each frame on a component it is given, SimpleFrameService only when its owner calls
// NewFrame. Every event takes void(const CvCallback&, Corvane::Engine::FrameService* service).
#pragma once

#include "Game/Framework/FrameworkSupport.h"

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

class CoroutineTimeService : public ScriptObject, public FrameServiceEvents
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CoroutineTimeService, ScriptObject, kGameAssemblyName, "Corvane.Engine",
                                   "CoroutineTimeService")
public:
    explicit CoroutineTimeService(RevazErevav::ScriptBehaviour* frameRunner) : m_frameRunner(frameRunner) {}
    CoroutineTimeService() = default;

    // Starts the frame coroutine on the runner; a second call starts a second one.
    CoroutineTimeService* RunTimeService();
    float get_time() override;
    float get_deltaTime() override;
    // Raises NotSupportedException.
    void ResetTime() override;

    RevazErevav::ScriptBehaviour* m_frameRunner = nullptr;
};

class SimpleFrameService : public ScriptObject, public FrameServiceEvents
{
    SCRIPT_CLASS(SimpleFrameService, ScriptObject, kGameAssemblyName, "Corvane.Engine", "SimpleFrameService")
public:
    float get_time() override { return time; }
    float get_deltaTime() override { return deltaTime; }
    // Will-reset callbacks, time back to 0, did-reset callbacks; deltaTime keeps its value.
    void ResetTime() override;
    void NewFrame(float deltaTime);

    float time = 0.0f;
    float deltaTime = 0.0f;
};
}

class DarevFrameService : public RevazErevav::ScriptBehaviour, public Corvane::Engine::FrameServiceEvents
{
    SCRIPT_CLASS(DarevFrameService, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DarevFrameService")
public:
    void add_Destroyed(CvCallback* callback) { Destroyed.push_back(callback); }
    void remove_Destroyed(CvCallback* callback) { RemoveLastSame(Destroyed, callback); }
    float get_time() override;
    float get_deltaTime() override;
    // Raises NotSupportedException.
    void ResetTime() override;
    void Update();
    void OnDestroy();

    CvCallbackList Destroyed;
};
