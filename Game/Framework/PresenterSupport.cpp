/*
 * Lets presenters tell engine components from plain script objects by a cast.
 */
#include "Game/Framework/PresenterSupport.h"

#include "Platform/ScriptRuntime/ScriptCasts.h"

using RevazErevav::Component;

namespace PresenterSupport
{
Component* AsComponent(ScriptObject* object)
{
    return ScriptViewAs<Component>(object);
}
}
