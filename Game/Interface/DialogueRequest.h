// A request the manager completes: its conversation's id (none for the other two kinds) and the
// caller's callback.
#pragma once

#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
class DialogueRequest : public ScriptObject
{
    SCRIPT_CLASS(DialogueRequest, ScriptObject, kGameAssemblyName, "Corvane.Speck", "DialogueRequest")
public:
    ScriptString* id = nullptr;
    CvCallback* onFinished = nullptr;
};
}
