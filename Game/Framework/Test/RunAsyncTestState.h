// What a running step keeps between its coroutine's steps.
#pragma once

#include "Game/Framework/Test/PlayModeTestTypes.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class RunAsyncTestState : public ScriptObject
{
    SCRIPT_CLASS(RunAsyncTestState, ScriptObject, kGameAssemblyName, "", "RunAsyncTestState")
public:
    Corvane::Test::AsyncTestFunction* test = nullptr;
    // Both of its flags start false, so a step that sets neither has neither timed out nor
    // succeeded.
    Corvane::Test::AsyncTestResult* result = nullptr;
    RevazErevav::ScriptBehaviour* runner = nullptr;
    float timeout = 0.0f;
    // A moment to compare with the clock, where timeout is a duration.
    float deadline = 0.0f;
};
