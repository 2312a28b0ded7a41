/*
 * Splits a call's lookup name into class, method and parameters, and gives the float count of a
 * script record type. ParseLookupName checks the types LookupParameterTypes cuts from the name
 * against the parameter count of the C++ signature, so call.parameters[i] describes argument i of
 * the call. When they disagree it returns false with the reason in call.unreachable, and
 * Sweeper::Describe then leaves the call's function pointers null.
 */
#include "Tests/Runtime/scripting/callsweep/CallSweeper.h"

#include <cstring>

namespace CallSweep
{
int FloatsInScriptRecord(const std::string& scriptType)
{
    static const struct
    {
        const char* name;
        int floats;
    } kRecords[] = {{"RevazErevav.Vector2", 2},   {"RevazErevav.Vector3", 3}, {"RevazErevav.Vector4", 4},
                    {"RevazErevav.Quaternion", 4}, {"RevazErevav.Color", 4},   {"RevazErevav.Rect", 4},
                    {"RevazErevav.Matrix4x4", 16}, {"RevazErevav.Bounds", 6},  {"RevazErevav.Ray", 6}};
    for (const auto& record : kRecords)
    {
        if (scriptType == record.name)
            return record.floats;
    }
    // A type the table lacks, such as System.Single, counts as one float.
    return 1;
}

std::vector<std::string> LookupParameterTypes(const char* lookupName)
{
    std::vector<std::string> types;
    const char* open = std::strchr(lookupName, '(');
    const char* close = std::strrchr(lookupName, ')');
    // A name without parentheses gives the same empty list as "A::B()", so ParseLookupName looks
    // for the '(' itself first.
    if (open == nullptr || close == nullptr || close < open)
        return types;
    std::string current;
    for (const char* c = open + 1; c < close; ++c)
    {
        if (*c == ',')
        {
            types.push_back(current);
            current.clear();
        }
        else
            current += *c;
    }
    // The last type has no comma after it, so it is added here; "()" adds nothing, while "(X,)"
    // gives two types, the second empty.
    if (!current.empty() || !types.empty())
        types.push_back(current);
    return types;
}

bool ParseLookupName(SweptCall& call, size_t parameterCount, bool firstIsObject)
{
    const std::string name = call.lookupName;
    const size_t separator = name.find("::");
    if (separator == std::string::npos)
    {
        call.unreachable = "its lookup name has no class";
        return false;
    }
    size_t open = name.find('(');
    call.className = name.substr(0, separator);
    if (open == std::string::npos)
    {
        // A name without its parameter list: a script object first is the receiver; the types
        // of the others are not known, which leaves objects among them unmade.
        call.method = name.substr(separator + 2);
        for (size_t i = 0; i < parameterCount; ++i)
        {
            const bool receiver = i == 0 && firstIsObject;
            call.parameters.push_back(Parameter{receiver ? call.className : "", receiver, call.className, call.method});
        }
        return true;
    }
    call.method = name.substr(separator + 2, open - separator - 2);
    const std::vector<std::string> types = LookupParameterTypes(call.lookupName);
    // An instance call takes its receiver first, which the lookup name does not list.
    const bool hasReceiver = types.size() + 1 == parameterCount;
    // With one listed type, two signature parameters mean a receiver, one means none, and three
    // are refused with call.parameters still empty.
    if (!hasReceiver && types.size() != parameterCount)
    {
        call.unreachable = "its signature and its lookup name list different parameters";
        return false;
    }
    if (hasReceiver)
        call.parameters.push_back(Parameter{call.className, true, call.className, call.method});
    for (std::string type : types)
    {
        // "RevazErevav.Vector3&" passes by address: the address is the parameter's.
        if (!type.empty() && type.back() == '&')
            type.pop_back();
        call.parameters.push_back(Parameter{type, false, call.className, call.method});
    }
    return true;
}
}
