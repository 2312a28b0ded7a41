/*
 * Answers queries about the current camera by forwarding them to one installed function; with none
 * installed the query fails and info stays untouched.
 */
#include "Runtime/textures/CurrentCamera.h"

namespace current_camera
{
CurrentCameraFunction gFunction = nullptr;
}

void SetCurrentCameraFunction(CurrentCameraFunction function)
{
    current_camera::gFunction = function;
}

CurrentCameraFunction GetCurrentCameraFunction()
{
    return current_camera::gFunction;
}

bool GetCurrentCameraInfo(CurrentCameraInfo& info)
{
    return current_camera::gFunction != nullptr && current_camera::gFunction(info);
}
