// The names of the application-wide notifications: the top camera and the loading state.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

class AppNotifications : public ScriptObject
{
    SCRIPT_CLASS(AppNotifications, ScriptObject, kGameAssemblyName, "", "AppNotifications")
public:
    static constexpr const char* BECOME_TOP_CAMERA = "becometopcamera";
    static constexpr const char* LOADING = "loading";
};
