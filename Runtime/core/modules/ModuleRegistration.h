// Engine modules register a (class registration, second hook) pair at program load;
// the second hooks run once the internal calls are registered, in registration order.
#pragma once

using ModuleHook = void (*)();

void RegisterModule(ModuleHook registerClasses, ModuleHook secondHook);
void RunModuleSecondHooks();
