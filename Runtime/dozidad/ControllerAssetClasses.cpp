#include "Runtime/dozidad/ControllerAssetClasses.h"

#include "Runtime/dozidad/AnimatorController.h"
#include "Runtime/dozidad/AnimatorOverrideController.h"
#include "Runtime/dozidad/Avatar.h"

void RegisterControllerAssetClasses()
{
    RuntimeAnimatorController::RegisterClassCallbacks();
    AnimatorController::RegisterClassCallbacks();
    AnimatorOverrideController::RegisterClassCallbacks();
    Avatar::RegisterClassCallbacks();
}
