// What every class of the game's framework shares: callbacks kept in events and lists, the
// insertion-ordered map behind its tables, the coroutine helper behind its engine coroutines,
// conversions between script objects and the framework's interfaces, and the openings of the
// game's log lines (LogPrefixes.h). Script code over Platform/ScriptRuntime and the script side.
#pragma once

#include <gc/gc_allocator.h>

#include <atomic>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "Game/Framework/CallInstalled.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/MonitorLock.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Framework/StoredFloatPreference.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/EngineAssembly.h"
