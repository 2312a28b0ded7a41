// The toolkit pointer message that counts as a click of a button or checkbox adapter.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

// The toolkit's button-message triggers, the values of the components' stored `trigger`.
enum class RIRIButtonTrigger : int32_t
{
    OnClick = 0,
    OnMouseOver = 1,
    OnMouseOut = 2,
    OnPress = 3,
    OnRelease = 4,
    OnDoubleClick = 5
};
SCRIPT_ENUM(RIRIButtonTrigger, kGameAssemblyName, "", "RIRIButtonTrigger");
