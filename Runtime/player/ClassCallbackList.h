// The engine class list: records the class callbacks of exactly the engine classes this
// player contains, ahead of the class registry's registration of them and their bases.
#pragma once

void RegisterClassCallbackList();
