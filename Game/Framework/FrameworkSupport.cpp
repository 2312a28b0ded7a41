/*
 * Gathers small helpers for framework classes: string comparison, hashing and conversion, class
 * names, log lines, exceptions, a stored number and the making of coroutines. The helpers keep no
 * state of their own between calls. The blocks at the end register the script members of the
 * callback and the routine.
 */
#include "Game/Framework/FrameworkSupport.h"

#include <limits>

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/PlayerPrefs.h"

bool ScriptStringEqual::operator()(const ScriptString* a, const ScriptString* b) const
{
    // One address covers both the same string and two nulls, so after the next test both strings
    // can be read.
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    // Lengths count UTF-16 units. Testing them first rejects "ab" against "abc" unread and lets
    // one bound serve both arrays below.
    const int32_t length = ScriptRuntime::StringLength(a);
    if (length != ScriptRuntime::StringLength(b))
        return false;
    const char16_t* left = ScriptRuntime::StringChars(a);
    const char16_t* right = ScriptRuntime::StringChars(b);
    for (int32_t i = 0; i < length; ++i)
        if (left[i] != right[i])
            return false;
    return true;
}

FrameworkRoutine* FrameworkRoutine::Make(Step step, ScriptObject* self, ScriptObject* argument)
{
    FrameworkRoutine* routine = ScriptNew<FrameworkRoutine>();
    // The step must not be null, because MoveNext calls it without a test.
    routine->m_Step = step;
    routine->self = self;
    routine->argument = argument;
    return routine;
}

namespace Framework
{
std::string TypeName(const ScriptClass* klass)
{
    return klass != nullptr ? ScriptRuntime::ClassGetName(klass) : "";
}

const ScriptMethod* OwnMethodNamed(const ScriptClass* klass, const char* name)
{
    // Only the name is compared, not the parameters, so the first registered overload wins.
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}

std::string TypeNameOf(const ScriptObject* object)
{
    return object != nullptr ? TypeName(object->GetScriptClass()) : "";
}

ScriptString* Text(const std::string& text)
{
    return ScriptRuntime::StringNewUTF8WithLength(text.data(), text.size());
}

std::string Utf8(const ScriptString* text)
{
    // Null and an empty string both come out empty, so the caller cannot tell them apart
    // afterwards.
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

void LogInfo(const std::string& text) { RevazErevav::Debug::Log(Text(text)); }
void LogWarning(const std::string& text) { RevazErevav::Debug::LogWarning(Text(text)); }
void LogError(const std::string& text) { RevazErevav::Debug::LogError(Text(text)); }

// Reads a number that may be stored whole or as a float. A stored whole 3 returns 3.0 at once;
// when GetInt gives back the marker, the float entry is asked, and the fallback applies if that is
// missing too.
float StoredFloatPreference(const char* key, float fallback)
{
    // The smallest int32 marks "no whole number", so that one value cannot itself be read as a
    // stored whole number.
    constexpr int32_t kNoWholeNumber = std::numeric_limits<int32_t>::min();
    const int32_t whole = RevazErevav::PlayerPrefs::GetInt(Text(key), kNoWholeNumber);
    if (whole != kNoWholeNumber)
        return static_cast<float>(whole);
    return RevazErevav::PlayerPrefs::GetFloat(Text(key), fallback);
}

void Raise(const char* name, const std::string& message)
{
    ScriptRuntime::RaiseNew("System", name, message.c_str());
}

int32_t StringHash(const ScriptString* text)
{
    // Each step computes hash * 33 + unit: "a" gives 5381 * 33 + 97 = 177670, and "ab" gives
    // 177670 * 33 + 98 = 5863208. The sum is unsigned so that long texts wrap around, where signed
    // overflow would be undefined.
    uint32_t hash = 5381;
    const char16_t* chars = ScriptRuntime::StringChars(text);
    for (int32_t i = 0; i < ScriptRuntime::StringLength(text); ++i)
        hash = (hash << 5) + hash + chars[i];
    return static_cast<int32_t>(hash);
}

void RaiseNotSupported(const char* message)
{
    ScriptRuntime::RaiseNew("System", "NotSupportedException", message);
}

void RaiseNotImplemented(const char* message)
{
    ScriptRuntime::RaiseNew("System", "NotImplementedException", message);
}

ScriptObject* BoxBool(bool value)
{
    return ScriptRuntime::BoxValue(ScriptTypeOf<bool>()->klass, &value);
}

ScriptString* LowerInvariant(ScriptString* text)
{
    if (text == nullptr)
        return nullptr;
    const int32_t length = ScriptRuntime::StringLength(text);
    std::u16string lower(ScriptRuntime::StringChars(text), ScriptRuntime::StringChars(text) + length);
    bool changed = false;
    // In both ranges the small letter lies 32 above the capital: 'A' is 65 and 'a' 97, 0xC0
    // becomes 0xE0. 0xD7 is the multiplication sign among the Latin-1 capitals and must stay.
    for (char16_t& c : lower)
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        {
            c = static_cast<char16_t>(c + 32);
            changed = true;
        }
    // A text without capitals comes back as the same object, which saves an allocation; callers
    // must not count on a new string.
    return changed ? ScriptRuntime::StringNewUTF16(lower.data(), length) : text;
}

bool ObjectEquals(ScriptObject* a, ScriptObject* b)
{
    // Which equality applies depends on a alone; b is only passed on.
    if (auto* object = ScriptViewAs<RevazErevav::Object>(a))
        return object->Equals(b);
    return a == b;
}

bool IsAlive(RevazErevav::Object* object)
{
    return RevazErevav::Object::op_Inequality(object, nullptr);
}
}

SCRIPT_MEMBERS(CvCallback)
{
    SCRIPT_FIELD(target).NotSerialized();
    SCRIPT_FIELD(captured).NotSerialized();
}

SCRIPT_MEMBERS(FrameworkRoutine)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(self).NotSerialized();
    SCRIPT_FIELD(argument).NotSerialized();
    SCRIPT_FIELD(current).NotSerialized();
    SCRIPT_FIELD(state).NotSerialized();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}
