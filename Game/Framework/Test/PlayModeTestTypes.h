// The records of the play-mode scenario harness (Corvane.Test): a step's result (success, time-out)
// and a step, a name (for the log lines) and a body ScriptObject*(const CvCallback&,
// Corvane::Test::AsyncTestResult*) returning its coroutine.
//
// Holds AsyncTestResult and AsyncTestFunction.
#pragma once

#include "Game/Framework/CvCallback.h"

namespace Corvane::Test
{
class AsyncTestResult : public ScriptObject
{
    SCRIPT_CLASS(AsyncTestResult, ScriptObject, kGameAssemblyName, "Corvane.Test", "AsyncTestResult")
public:
    bool get_didTimeout() const { return didTimeout; }
    void Timeout() { didTimeout = true; }

    bool didTimeout = false;
    bool success = false;
};

class AsyncTestFunction : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AsyncTestFunction, ScriptObject, kGameAssemblyName, "Corvane.Test",
                                   "AsyncTestFunction")
public:
    AsyncTestFunction(ScriptString* stepName, CvCallback* stepBody) : name(stepName), body(stepBody) {}
    AsyncTestFunction() = default;
    ScriptObject* Invoke(AsyncTestResult* result) { return body->Call<ScriptObject*, AsyncTestResult*>(result); }

    ScriptString* name = nullptr;
    CvCallback* body = nullptr;
};
}
