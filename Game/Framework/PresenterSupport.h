// Small helpers of the presenters.
#pragma once

#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/ObjectModel.h"

namespace PresenterSupport
{
// A view or model reference seen as a component (null for plain objects).
RevazErevav::Component* AsComponent(ScriptObject* object);
}
