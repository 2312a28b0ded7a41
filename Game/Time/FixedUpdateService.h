// FixedUpdateService: two extra phases of every fixed step, as a service found through the service
// locator. The early runner's fixed step runs before every other script's and the late runner's
// after every other (their script assets carry the lowest and highest execution order); between
// the start of the early phase and the end of the late one, `inFixedUpdate` holds.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Time/EarlyFixedUpdateRunner.h"
#include "Game/Time/LateFixedUpdateRunner.h"

namespace Corvane::Speck
{
// The execution orders of the two runners' scripts: before and after every other script.
constexpr int32_t kEarlyFixedUpdateExecutionOrder = -32000;
constexpr int32_t kLateFixedUpdateExecutionOrder = 32000;

class FixedUpdateService : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FixedUpdateService, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "FixedUpdateService")
public:
    // Takes the two runners of its own object (they must be there), subscribes the marks and
    // survives scene loads.
    void Awake();

    void add_EarlyFixedUpdate(CvCallback* handler) { Runner(m_earlyFixedUpdate)->add_EarlyFixedUpdate(handler); }
    void remove_EarlyFixedUpdate(CvCallback* handler) { Runner(m_earlyFixedUpdate)->remove_EarlyFixedUpdate(handler); }
    void add_LateFixedUpdate(CvCallback* handler) { Runner(m_lateFixedUpdate)->add_LateFixedUpdate(handler); }
    void remove_LateFixedUpdate(CvCallback* handler) { Runner(m_lateFixedUpdate)->remove_LateFixedUpdate(handler); }

    int32_t get_fixedFrameCount() const { return Runner(m_earlyFixedUpdate)->frameCount; }
    bool get_inEarlyFixedUpdate() const { return Runner(m_earlyFixedUpdate)->isRunning; }
    bool get_inLateFixedUpdate() const { return Runner(m_lateFixedUpdate)->isRunning; }
    bool get_inFixedUpdate() const { return inFixedUpdate; }
    void set_inFixedUpdate(bool value) { inFixedUpdate = value; }
    void MarkFixedUpdateAsRunning() { inFixedUpdate = true; }
    void MarkFixedUpdateAsDone() { inFixedUpdate = false; }

    static FixedUpdateService* get_instance() { return instance; }
    static void set_instance(FixedUpdateService* value) { instance = value; }

    static inline FixedUpdateService* instance = nullptr;
    EarlyFixedUpdateRunner* m_earlyFixedUpdate = nullptr;
    LateFixedUpdateRunner* m_lateFixedUpdate = nullptr;
    bool inFixedUpdate = false;

private:
    // A missing runner is the null-reference error the forwarding operations meet.
    template <class R>
    static R* Runner(R* runner)
    {
        if (runner == nullptr)
            ScriptRuntime::RaiseNullReference();
        return runner;
    }
};
}
