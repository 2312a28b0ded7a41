// Members of Debug: the message texts and their null rules, and the overload defaults of the
// debug lines.
#include "ScriptEngine/Debug.h"

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{

constexpr int32_t kDebugLevelMessage = 0;
constexpr int32_t kDebugLevelWarning = 1;
constexpr int32_t kDebugLevelError = 2;

// Fills in the colour for the DrawLine and DrawRay overloads that take none.
const Color kDebugLineWhite = {1.0f, 1.0f, 1.0f, 1.0f};

// The message's ToString (); null raises System.NullReferenceException.
ScriptString* DebugMessageText(ScriptObject* message)
{
    if (message == nullptr)
        ScriptRuntime::RaiseNullReference();
    // A string goes through as the same object, which spares a conversion to UTF-8 and back.
    // Comparing the exact class is enough, since script strings cannot be derived from.
    if (ScriptRuntime::ObjectGetClass(message) == ScriptClassOf<ScriptString>())
        return static_cast<ScriptString*>(message);
    return ScriptRuntime::StringNewUTF8(ScriptRuntime::ObjectToStringUTF8(message, "").c_str());
}

// Log and the LogError without a context come here; LogWarning and both overloads with a context
// call DebugMessageText directly and so raise on null. Exchanging one helper for the other changes
// what scripts see for a null message.
ScriptString* DebugMessageTextOrNull(ScriptObject* message)
{
    return message != nullptr ? DebugMessageText(message) : ScriptRuntime::StringNewUTF8("Null");
}
}

SCRIPT_MEMBERS(Debug)
{
    using LogWithContext = void (*)(ScriptObject*, Object*);
    using LogPlain = void (*)(ScriptObject*);
    using LineFull = void (*)(Vector3, Vector3, Color, float, bool);
    SCRIPT_METHOD(Internal_Log);
    SCRIPT_METHOD(Internal_LogException);
    SCRIPT_METHOD(INTERNAL_CALL_DrawLine);
    SCRIPT_METHOD(Log);
    // Overloaded names need a cast to say which version is meant, and each version is registered
    // separately under the shared name. SCRIPT_METHOD serves names with a single version, such as
    // Log.
    builder.Method<static_cast<LogPlain>(&Debug::LogError)>("LogError");
    builder.Method<static_cast<LogPlain>(&Debug::LogWarning)>("LogWarning");
    builder.Method<static_cast<LogWithContext>(&Debug::LogError)>("LogError");
    builder.Method<static_cast<LogWithContext>(&Debug::LogWarning)>("LogWarning");
    builder.Method<static_cast<void (*)(System::Exception*)>(&Debug::LogException)>("LogException");
    builder.Method<static_cast<void (*)(System::Exception*, Object*)>(&Debug::LogException)>("LogException");
    builder.Method<static_cast<LineFull>(&Debug::DrawLine)>("DrawLine");
    builder.Method<static_cast<void (*)(Vector3, Vector3, Color, float)>(&Debug::DrawLine)>("DrawLine");
    builder.Method<static_cast<void (*)(Vector3, Vector3, Color)>(&Debug::DrawLine)>("DrawLine");
    builder.Method<static_cast<void (*)(Vector3, Vector3)>(&Debug::DrawLine)>("DrawLine");
    builder.Method<static_cast<LineFull>(&Debug::DrawRay)>("DrawRay");
    builder.Method<static_cast<void (*)(Vector3, Vector3, Color)>(&Debug::DrawRay)>("DrawRay");
    builder.Method<static_cast<void (*)(Vector3, Vector3)>(&Debug::DrawRay)>("DrawRay");
    SCRIPT_METHOD(get_isDebugBuild);
}

void Debug::Internal_Log(int32_t level, ScriptString* msg, Object* obj)
{
    CallEngine<InternalCalls::Debug::Internal_Log>(level, msg, obj);
}

void Debug::Internal_LogException(System::Exception* exception, Object* obj)
{
    CallEngine<InternalCalls::Debug::Internal_LogException>(exception, obj);
}

// Takes start, end and color as non-const references, to which a temporary cannot bind. The
// by-value parameters of the public DrawLine supply the variables for them, so the caller's own
// values stay out of reach.
void Debug::INTERNAL_CALL_DrawLine(Vector3& start, Vector3& end, Color& color, float duration, bool depthTest)
{
    CallEngine<InternalCalls::Debug::INTERNAL_CALL_DrawLine>(start, end, color, duration, depthTest);
}

void Debug::Log(ScriptObject* message)
{
    Internal_Log(kDebugLevelMessage, DebugMessageTextOrNull(message), nullptr);
}

void Debug::LogError(ScriptObject* message)
{
    Internal_Log(kDebugLevelError, DebugMessageTextOrNull(message), nullptr);
}

void Debug::LogWarning(ScriptObject* message)
{
    Internal_Log(kDebugLevelWarning, DebugMessageText(message), nullptr);
}

void Debug::LogError(ScriptObject* message, Object* context)
{
    Internal_Log(kDebugLevelError, DebugMessageText(message), context);
}

void Debug::LogWarning(ScriptObject* message, Object* context)
{
    Internal_Log(kDebugLevelWarning, DebugMessageText(message), context);
}

void Debug::LogException(System::Exception* exception)
{
    Internal_LogException(exception, nullptr);
}

void Debug::LogException(System::Exception* exception, Object* context)
{
    Internal_LogException(exception, context);
}

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest)
{
    // The other DrawLine overloads and the DrawRay ones all end up here, so this is the one place
    // where a line is passed on towards the engine.
    INTERNAL_CALL_DrawLine(start, end, color, duration, depthTest);
}

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration)
{
    // Shorter overloads leave out arguments from the end: depthTest becomes true, then duration 0,
    // then the colour white. The values are repeated in each overload and again in DrawRay, so a
    // changed default has to be changed in all of them.
    DrawLine(start, end, color, duration, true);
}

void Debug::DrawLine(Vector3 start, Vector3 end, Color color)
{
    DrawLine(start, end, color, 0.0f, true);
}

void Debug::DrawLine(Vector3 start, Vector3 end)
{
    DrawLine(start, end, kDebugLineWhite, 0.0f, true);
}

void Debug::DrawRay(Vector3 start, Vector3 dir, Color color, float duration, bool depthTest)
{
    // dir is an offset whose length counts, not just a direction: start (1, 2, 3) with dir (0, 5,
    // 0) draws to (1, 7, 3). A zero dir gives a line with both ends at start.
    DrawLine(start, Vector3{start.x + dir.x, start.y + dir.y, start.z + dir.z}, color, duration, depthTest);
}

void Debug::DrawRay(Vector3 start, Vector3 dir, Color color)
{
    DrawRay(start, dir, color, 0.0f, true);
}

void Debug::DrawRay(Vector3 start, Vector3 dir)
{
    DrawRay(start, dir, kDebugLineWhite, 0.0f, true);
}

bool Debug::get_isDebugBuild()
{
    return CallEngine<InternalCalls::Debug::get_isDebugBuild>();
}
}
