// Runs one step of a play-mode scenario on its own game object, under a time limit.
#pragma once

#include "Game/Framework/Test/PlayModeTestTypes.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class AsyncTestRunner : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AsyncTestRunner, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "AsyncTestRunner")
public:
    ScriptObject* RunTest(Corvane::Test::AsyncTestFunction* test, Corvane::Test::AsyncTestResult* result);
    bool get_isComplete() const { return m_complete; }

    bool m_complete = false;
};
