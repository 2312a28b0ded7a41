/*
 * Turns a zero divisor into a script exception, converts text between UTF-8 and script strings,
 * and passes messages on to the script side's log. A missing string reads as empty text in the
 * conversion, yet TextEquals keeps it distinct from an empty one.
 */
#include "Kits/Sk2d/Sk2dKit.h"

#include "ScriptEngine/Debug.h"

namespace Sk2d
{
namespace
{
// The class library stand-in has no DivideByZeroException: its base class carries the text.
[[noreturn]] void RaiseDivideByZero()
{
    ScriptRuntime::RaiseNew("System", "Exception", "Attempted to divide by zero.");
}
}

int32_t Remainder(int32_t dividend, int32_t divisor)
{
    if (divisor == 0)
        RaiseDivideByZero();
    // The smallest int32 divided by -1 overflows, which can trap in the processor; the remainder
    // by -1 is 0 for any dividend.
    if (divisor == -1)
        return 0;
    return dividend % divisor;
}

int32_t Quotient(int32_t dividend, int32_t divisor)
{
    if (divisor == 0)
        RaiseDivideByZero();
    return dividend / divisor;
}

ScriptString* Text(const char* utf8)
{
    return ScriptRuntime::StringNewUTF8(utf8);
}

ScriptString* Text(const std::string& utf8)
{
    return ScriptRuntime::StringNewUTF8WithLength(utf8.data(), utf8.size());
}

std::string UTF8(const ScriptString* text)
{
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

bool TextEquals(const ScriptString* a, const ScriptString* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    // Comparing lengths first spares unequal strings two conversions.
    return a->GetLength() == b->GetLength() && UTF8(a) == UTF8(b);
}

bool IsNullOrEmpty(const ScriptString* text)
{
    return text == nullptr || text->GetLength() == 0;
}

void LogError(const std::string& message)
{
    RevazErevav::Debug::LogError(Text(message));
}

void Log(const std::string& message)
{
    RevazErevav::Debug::Log(Text(message));
}
}
