/*
 * Routes the framework's slider requests through one table of function pointers. The toolkit fills
 * the table through SetToolkitFunctions; each function in Toolkit then names its entry and passes
 * its arguments to CallInstalled, which also deals with an entry that is not installed. Calls made
 * before installation read as null or 0.
 */
#include "Game/Framework/RIRI/RIRIToolkitFunctions.h"

namespace Corvane::RIRI
{
namespace
{
ToolkitFunctions g_Functions;
}

void SetToolkitFunctions(const ToolkitFunctions* functions)
{
    // The table is copied, so the caller's own need not outlive this call. Installing replaces
    // every entry: one left null in the new table is not kept from the old one.
    g_Functions = functions != nullptr ? *functions : ToolkitFunctions{};
}

namespace Toolkit
{
using RevazErevav::Component;

Component* Find(RevazErevav::GameObject* gameObject, ToolkitKind kind)
{
    return CallInstalled<&ToolkitFunctions::find>(g_Functions, "toolkit component lookup", gameObject, kind);
}

Component* FindInChildren(RevazErevav::Transform* transform, ToolkitKind kind)
{
    return CallInstalled<&ToolkitFunctions::findInChildren>(g_Functions, "toolkit component lookup in children", transform, kind);
}

float ProgressValue(RevazErevav::Component* bar)
{
    return CallInstalled<&ToolkitFunctions::progressValue>(g_Functions, "UIProgressBar.value", bar);
}

void SetProgressValue(RevazErevav::Component* bar, float value)
{
    // Reading and writing the value share one operation name in the log.
    CallInstalled<&ToolkitFunctions::setProgressValue>(g_Functions, "UIProgressBar.value", bar, value);
}

void SetNumberOfSteps(RevazErevav::Component* bar, int32_t steps)
{
    CallInstalled<&ToolkitFunctions::setNumberOfSteps>(g_Functions, "UIProgressBar.numberOfSteps", bar, steps);
}

Component* ProgressForeground(RevazErevav::Component* bar)
{
    return CallInstalled<&ToolkitFunctions::progressForeground>(g_Functions, "UIProgressBar.foregroundWidget", bar);
}
}
}
