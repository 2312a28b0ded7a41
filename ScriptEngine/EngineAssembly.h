// The engine's script assembly ("RevazErevav.dll"): every class scripts, kits and the game call.
#pragma once

#include "ScriptEngine/AsyncOperation.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/SetupCoroutine.h"
#include "ScriptEngine/StackTraceUtility.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"
#include "ScriptEngine/YieldInstructions.h"
#include "ScriptEngine/Events/DarevEvent.h"
