// Connects the engine core to script components: fills the function tables through which
// adding components, searches, cloning, the awake queue and the unused-asset collection reach
// ScriptBehaviour and its scripts, and registers the internal calls of ScriptBehaviour and its
// coroutines.
#pragma once

// Idempotent; the scripting bridge's start calls it, and test programs before scripting tests.
void InstallScriptComponentFunctions();
