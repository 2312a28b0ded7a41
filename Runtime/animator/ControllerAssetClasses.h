// The registration of the animator's asset classes: RuntimeAnimatorController (93),
// AnimatorController (91), AnimatorOverrideController (221) and Avatar (90), each after its
// base, with their set-up (the controllers' message handlers). The player's class list runs it
// after the legacy animation's.
#pragma once

void RegisterControllerAssetClasses();
