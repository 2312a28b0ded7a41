/*
 * Reads and writes one public field or property of a component, picked by name, and converts
 * values to the member's type on writing. The member is looked up on first use: Get, Set and
 * GetPropertyType call Cache while no member is held, and the handles found are reused until Reset
 * drops them. Set passes a non-null value through Convert before it reaches the field or setter,
 * and reports by its result whether anything was written. PropertyBinding relies on that result to
 * decide whether a value counts as seen.
 */
#include "Kits/InterfaceToolkit/Controls/PropertyReference.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/ScriptMembers.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Component;
using RevazErevav::Object;

namespace
{
System::Type* MemberSystemTypeOfClass(ScriptClass* klass)
{
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(klass)));
}

// The digits as written: an optional sign, then the rest must be taken whole.
std::string NumberTextWithoutSign(const std::string& text, bool& negative)
{
    negative = !text.empty() && text[0] == '-';
    return !text.empty() && (text[0] == '-' || text[0] == '+') ? text.substr(1) : text;
}

// Takes decimal text only if the whole of it is a number in the int32 range: "+12" gives 12, while
// "12a", " 12" and "" are refused. out is written only on success.
bool ParseWholeNumberText(const std::string& text, int32_t& out)
{
    bool negative = false;
    const std::string digits = NumberTextWithoutSign(text, negative);
    // from_chars accepts a minus sign itself, so without this test "--5" would pass as a number
    // once its first sign is stripped.
    if (digits.empty() || digits[0] < '0' || digits[0] > '9')
        return false;
    // Parsed in 64 bits because the sign is applied afterwards: "-2147483648" has the magnitude
    // 2147483648, which does not fit an int32 until it is negated. Without the minus sign the same
    // digits fail the range test below.
    int64_t magnitude = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool ParseDecimalText(const std::string& text, float& out)
{
    bool negative = false;
    const std::string digits = NumberTextWithoutSign(text, negative);
    // Requiring a digit or a point keeps out a second sign and the words "inf" and "nan", which
    // from_chars would accept. ".5" and "1e3" pass; "1.5f" fails below because text is left over.
    if (digits.empty() || !((digits[0] >= '0' && digits[0] <= '9') || digits[0] == '.'))
        return false;
    float value = 0.0f;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    out = negative ? -value : value;
    return true;
}

ScriptClass* MemberClassOfSystemType(System::Type* type)
{
    return type != nullptr ? ScriptRuntime::SystemTypeGetClass(type) : nullptr;
}
}

PropertyReference::PropertyReference(Component* target, ScriptString* fieldName) : mTarget(target), mName(fieldName)
{
}

void PropertyReference::set_target(Component* value)
{
    mTarget = value;
    Reset();
}

void PropertyReference::set_name(ScriptString* value)
{
    mName = value;
    Reset();
}

// Tests only that there is a target and a name. Whether the name matches a member is known only
// after Cache has run.
bool PropertyReference::get_isValid()
{
    return mTarget && !ScriptRuntime::StringIsNullOrEmpty(mName);
}

// A component that is not a script behaviour has no enabled flag to ask here, so it counts as
// enabled; a reference without a target does not.
bool PropertyReference::get_isEnabled()
{
    if (!mTarget)
        return false;
    auto* behaviour = ScriptViewAs<RevazErevav::ScriptBehaviour>(mTarget.Get());
    return behaviour == nullptr || behaviour->get_enabled();
}

void PropertyReference::Set(Component* target, ScriptString* methodName)
{
    mTarget = target;
    mName = methodName;
}

void PropertyReference::Clear()
{
    mTarget = nullptr;
    mName = nullptr;
}

// Keeps target and name but forgets the handles, so the next Get, Set or GetPropertyType looks the
// member up again. Needed after the target or name changes, since handles belong to the class they
// were found on.
void PropertyReference::Reset()
{
    mField = nullptr;
    mPropertyGetter = nullptr;
    mPropertySetter = nullptr;
}

// Searches the runtime class of the target, not just Component, so members of derived classes are
// found. All three handles are overwritten together, leaving none from an earlier look-up. After a
// failed look-up, callers try again on their next use.
bool PropertyReference::Cache()
{
    if (mTarget && !ScriptRuntime::StringIsNullOrEmpty(mName))
    {
        ScriptClass* klass = ScriptRuntime::ObjectGetClass(mTarget.Get());
        const std::string name = ScriptRuntime::StringToUTF8(mName);
        mField = ScriptMembers::FindPublicField(klass, name);
        mPropertyGetter = ScriptMembers::FindPublicGetter(klass, name);
        mPropertySetter = ScriptMembers::FindPublicSetter(klass, name);
        return HasMember();
    }
    Reset();
    return false;
}

// Gives void when no member is held, so callers get a class to compare or to name in a message
// even for an unresolved reference.
ScriptClass* PropertyReference::MemberClass()
{
    if (mPropertyGetter != nullptr)
        return ScriptRuntime::TypeGetClass(ScriptRuntime::MethodGetReturnType(mPropertyGetter));
    if (mPropertySetter != nullptr)
        return ScriptRuntime::TypeGetClass(ScriptRuntime::MethodGetParamType(mPropertySetter, 0));
    if (mField != nullptr)
        return ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(mField));
    return ScriptRuntime::TypeGetClass(ScriptTypeOf<void>());
}

System::Type* PropertyReference::GetPropertyType()
{
    if (!HasMember() && get_isValid())
        Cache();
    return MemberSystemTypeOfClass(MemberClass());
}

ScriptObject* PropertyReference::Get()
{
    if (!HasMember() && get_isValid())
        Cache();
    // A property with only a setter reads as null and does not fall through to the field.
    if (mPropertyGetter != nullptr || mPropertySetter != nullptr)
        return mPropertyGetter != nullptr ? ScriptMembers::CallGetter(mPropertyGetter, mTarget.Get()) : nullptr;
    if (mField != nullptr)
        return ScriptMembers::ReadField(mTarget.Get(), mField);
    return nullptr;
}

bool PropertyReference::Set(ScriptObject* value)
{
    if (!HasMember() && get_isValid())
        Cache();
    if (!HasMember())
        return false;

    // Null has no class to convert from, so it goes straight to the member. A script exception
    // raised by the write is turned into false, which tells the caller that nothing was stored.
    if (value == nullptr)
    {
        try
        {
            if (mField != nullptr)
            {
                ScriptMembers::WriteField(mTarget.Get(), mField, nullptr);
                return true;
            }
            if (mPropertySetter != nullptr)
            {
                ScriptMembers::CallSetter(mPropertySetter, mTarget.Get(), nullptr);
                return true;
            }
        }
        catch (const ScriptThrownException&)
        {
            return false;
        }
        return false;
    }

    // On success value may now point to a new string or boxed number instead of the caller's
    // object. On failure it is unchanged, so the message below can still name its original class.
    if (!Convert(value))
    {
        if (RevazErevav::Application::get_isPlaying())
        {
            const std::string text = "Unable to convert " +
                                     ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(value)) + " to " +
                                     ScriptRuntime::ClassGetFullName(MemberClass());
            RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(text.c_str()));
        }
        return false;
    }
    if (mField != nullptr)
    {
        ScriptMembers::WriteField(mTarget.Get(), mField, value);
        return true;
    }
    if (mPropertySetter != nullptr)
    {
        ScriptMembers::CallSetter(mPropertySetter, mTarget.Get(), value);
        return true;
    }
    // Reached for a property that has a getter but no setter.
    return false;
}

// A null value is given the member's own class as its source, so it passes as already matching.
bool PropertyReference::Convert(ScriptObject*& value)
{
    if (!mTarget)
        return false;
    ScriptClass* to = MemberClass();
    ScriptClass* from = value != nullptr ? ScriptRuntime::ObjectGetClass(value) : to;
    return Convert(value, from, to);
}

// The conversion rules behind the other overloads. A matching or derived class passes untouched,
// any value becomes text, an int is made from text or a rounded float, and a float from text only.
// Other pairs are refused, int to float among them. value is replaced only when a conversion
// succeeds.
bool PropertyReference::Convert(ScriptObject*& value, ScriptClass* from, ScriptClass* to)
{
    if (from != nullptr && to != nullptr && (from == to || ScriptRuntime::ClassIsSubclassOf(from, to, true)))
        return true;
    if (to == ScriptClassOf<ScriptString>())
    {
        const std::string text = value != nullptr ? ScriptRuntime::ObjectToStringUTF8(value, "") : "null";
        value = ScriptRuntime::StringNewUTF8(text.c_str());
        return true;
    }
    // The number conversions need a value to read; with types alone the answer is no.
    if (value == nullptr)
        return false;
    if (to == ScriptClassOf<int32_t>())
    {
        int32_t whole = 0;
        if (from == ScriptClassOf<ScriptString>())
        {
            if (!ParseWholeNumberText(ScriptRuntime::StringToUTF8(static_cast<ScriptString*>(value)), whole))
                return false;
        }
        else if (from == ScriptClassOf<float>())
        {
            whole = RevazErevav::Mathf::RoundToInt(*static_cast<float*>(ScriptRuntime::ObjectUnbox(value)));
        }
        else
        {
            return false;
        }
        value = ScriptRuntime::BoxValue(to, &whole);
        return true;
    }
    if (to == ScriptClassOf<float>())
    {
        float number = 0.0f;
        if (from != ScriptClassOf<ScriptString>() ||
            !ParseDecimalText(ScriptRuntime::StringToUTF8(static_cast<ScriptString*>(value)), number))
            return false;
        value = ScriptRuntime::BoxValue(to, &number);
        return true;
    }
    return false;
}

// Asks about types without a value, so text to int gives false here, although the string "12"
// itself would convert.
bool PropertyReference::Convert(System::Type* from, System::Type* to)
{
    ScriptObject* value = nullptr;
    return Convert(value, MemberClassOfSystemType(from), MemberClassOfSystemType(to));
}

// Works on its own copy of the pointer: the caller learns whether the value converts, but does not
// receive the converted object.
bool PropertyReference::Convert(ScriptObject* value, System::Type* to)
{
    ScriptClass* toClass = MemberClassOfSystemType(to);
    ScriptClass* from = value != nullptr ? ScriptRuntime::ObjectGetClass(value) : toClass;
    return Convert(value, from, toClass);
}

// Null equals a reference that lacks a target or a name. Otherwise both target and name must
// match, the name by its characters.
bool PropertyReference::Equals(ScriptObject* obj)
{
    if (obj == nullptr)
        return !get_isValid();
    auto* other = ScriptViewAs<PropertyReference>(obj);
    return other != nullptr && mTarget == other->mTarget && ScriptRuntime::StringEqualsOrdinal(mName, other->mName);
}

int32_t PropertyReference::GetHashCode()
{
    if (s_Hash == 0)
    {
        // One value for every reference: they are equal by target and name, which may change
        // after a reference was filed.
        uint32_t hash = 5381;
        // Unsigned arithmetic lets the product wrap, where signed overflow would be undefined. The
        // first step is 5381 * 33 + 80 ('P') = 177653.
        for (const char* c = "PropertyBinding"; *c != '\0'; ++c)
            hash = hash * 33u + static_cast<unsigned char>(*c);
        s_Hash = static_cast<int32_t>(hash);
    }
    return s_Hash;
}

ScriptString* PropertyReference::ToString()
{
    return ToString(mTarget.Get(), mName);
}

// Joins the class name without its namespace and the member name: class "Kit.Label" with "text"
// gives "Label.text", and with an empty name "Label.[property]". Without a component the result is
// null, not an empty string.
ScriptString* PropertyReference::ToString(Component* comp, ScriptString* property)
{
    if (!Object::op_Implicit(comp))
        return nullptr;
    std::string typeName = ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(comp));
    const std::size_t dot = typeName.rfind('.');
    if (dot != std::string::npos && dot > 0)
        typeName = typeName.substr(dot + 1);
    const std::string text =
        typeName + (ScriptRuntime::StringIsNullOrEmpty(property) ? std::string(".[property]") : "." + ScriptRuntime::StringToUTF8(property));
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

SCRIPT_MEMBERS(PropertyReference)
{
    builder.Serializable();
    // Target and name are the instance fields registered here; the member handles are not, and are
    // found again by look-up.
    SCRIPT_FIELD(mTarget).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(mName).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_STATIC_FIELD(s_Hash).Private();
    SCRIPT_METHOD(get_target);
    SCRIPT_METHOD(set_target);
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(set_name);
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_isEnabled);
    // Overloaded names need the cast, since the address of Set alone would be ambiguous. The
    // Convert overloads that replace their argument are not registered.
    builder.Method<static_cast<void (PropertyReference::*)(Component*, ScriptString*)>(&PropertyReference::Set)>("Set");
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(GetPropertyType);
    SCRIPT_METHOD(Get);
    builder.Method<static_cast<bool (PropertyReference::*)(ScriptObject*)>(&PropertyReference::Set)>("Set");
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
    builder.Method<static_cast<ScriptString* (PropertyReference::*)()>(&PropertyReference::ToString)>("ToString");
    builder.Method<static_cast<ScriptString* (*)(Component*, ScriptString*)>(&PropertyReference::ToString)>(
        "ToString");
    builder.Method<static_cast<bool (*)(System::Type*, System::Type*)>(&PropertyReference::Convert)>("Convert");
    builder.Method<static_cast<bool (*)(ScriptObject*, System::Type*)>(&PropertyReference::Convert)>("Convert");
}
