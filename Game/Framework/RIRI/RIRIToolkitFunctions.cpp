#include "Game/Framework/RIRI/RIRIToolkitFunctions.h"

namespace Corvane::RIRI
{
namespace
{
ToolkitFunctions g_Functions;
}

void SetToolkitFunctions(const ToolkitFunctions* functions)
{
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

bool ToggleValue(RevazErevav::Component* toggle)
{
    return CallInstalled<&ToolkitFunctions::toggleValue>(g_Functions, "UIToggle.value", toggle);
}
}
}
