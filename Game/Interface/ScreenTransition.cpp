/*
 * Announces that a transition has finished uncovering the screen, logging the time and type name
 * before the listeners run, and registers the transition base as an abstract script type.
 */
#include "Game/Interface/ScreenTransition.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void ScreenTransition::DispatchTransitionOutCompleteEvent()
{
    // Without listeners nothing is logged either; the cover-finished dispatch writes no log at
    // all.
    if (TransitionOutCompleteEvent.empty())
        return;
    Framework::LogInfo("[" + ScriptRuntime::FormatFloat(SE::Time::get_time(), "") + Framework::TypeNameOf(this) +
                       "] Dispatching transition out complete event.");
    RaiseEvent(TransitionOutCompleteEvent);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ScreenTransition)
{
    builder.Abstract();
    SCRIPT_METHOD(DispatchTransitionInCompleteEvent);
    SCRIPT_METHOD(DispatchTransitionOutCompleteEvent);
}
