// Logging from scripts: messages, warnings, errors and exceptions into the engine's log,
// debug lines (drawn by editors only) and the build's debug flag.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class Debug : public ScriptObject
{
    SCRIPT_CLASS(Debug, ScriptObject, kEngineAssemblyName, "RevazErevav", "Debug")
public:
    // Level 0 message, 1 warning, 2 error.
    static void Internal_Log(int32_t level, ScriptString* msg, Object* obj);
    static void Internal_LogException(System::Exception* exception, Object* obj);
    static void INTERNAL_CALL_DrawLine(Vector3& start, Vector3& end, Color& color, float duration, bool depthTest);

    // A null message logs "Null".
    static void Log(ScriptObject* message);
    static void LogError(ScriptObject* message);
    // A null message raises System.NullReferenceException before anything is logged.
    static void LogWarning(ScriptObject* message);
    static void LogError(ScriptObject* message, Object* context);
    static void LogWarning(ScriptObject* message, Object* context);
    static void LogException(System::Exception* exception);
    static void LogException(System::Exception* exception, Object* context);

    static void DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest);
    static void DrawLine(Vector3 start, Vector3 end, Color color, float duration);
    static void DrawLine(Vector3 start, Vector3 end, Color color);
    static void DrawLine(Vector3 start, Vector3 end);
    static void DrawRay(Vector3 start, Vector3 dir, Color color, float duration, bool depthTest);
    static void DrawRay(Vector3 start, Vector3 dir, Color color);
    static void DrawRay(Vector3 start, Vector3 dir);

    static bool get_isDebugBuild();
};
}
