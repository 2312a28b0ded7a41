// What a running WaitFor keeps between frames: the condition and its name, the deadline, and the
// wait it was given, kept as given for its warning.
#pragma once

#include "Game/Framework/CvCallback.h"

class WaitForState : public ScriptObject
{
    SCRIPT_CLASS(WaitForState, ScriptObject, kGameAssemblyName, "", "WaitForState")
public:
    CvCallback* condition = nullptr;
    ScriptString* conditionName = nullptr;
    float deadline = 0.0f;
    float maxTime = 0.0f;
};
