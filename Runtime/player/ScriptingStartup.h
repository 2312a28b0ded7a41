// Starting the scripting runtime for the engine, the data directory it reads, and the
// reference-counted attachment of other threads to it. Uses the internal-call list, the
// command line and Platform/ScriptRuntime.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"

inline constexpr const char* kScriptingRootDomainName = "ZI2DEV Root Domain";

// Once per process, on the main thread, before the main loop: registers every internal call
// (and the modules' second hooks), starts the runtime with the root domain, sets runtime
// option 0 to 0 and hands it the process arguments. Later calls return the same domain.
ScriptDomain* InitializeScriptingRuntime();
// The runtime keeps its own copy of the path; always true.
bool SetScriptingDataDirectory(const char* path);

// The host's names for the same start-up: the root domain, then the metadata folder.
ScriptDomain* ScriptingInitRootDomain();
bool ScriptingInitMetadata(const char* folder);

// Attaches the calling thread to the runtime through a table of four threads, counting nested
// attachments; the thread object, or null when four other threads hold the table (the caller
// must then not call scripts) or the runtime cannot attach it.
ScriptThread* AttachCurrentThreadToScripting();
// Drops one attachment; the last one detaches the thread, unless the thread was attached
// before its first attachment here (that owner detaches it). False when the calling thread
// holds no entry.
bool DetachCurrentThreadFromScripting();
