/*
 * Registers the four animator asset classes in a fixed order, with RuntimeAnimatorController ahead
 * of the two controller classes that follow it.
 */
#include "Runtime/animator/ControllerAssetClasses.h"

#include "Runtime/animator/AnimatorController.h"
#include "Runtime/animator/AnimatorOverrideController.h"
#include "Runtime/animator/Avatar.h"

void RegisterControllerAssetClasses()
{
    RuntimeAnimatorController::RegisterClassCallbacks();
    AnimatorController::RegisterClassCallbacks();
    AnimatorOverrideController::RegisterClassCallbacks();
    Avatar::RegisterClassCallbacks();
}
