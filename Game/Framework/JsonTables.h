// Tables the game keeps as one JSON object with a row per member (the hero's levels, the enemies'
// stat sheets): the document's parse and its one error text, and the readers of a row's members
// that leave a value as it was when its member is missing, of another kind, or a number its field
// cannot hold (that last one logged as an error).
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

class ScriptString;

namespace Framework
{
// Calls readRow with each member's key and value, in the parsed object's order (by key). Text that is no JSON
// object sets error ("the text is no JSON document", "the table is no JSON object") and reads nothing.
void ReadJsonTable(const std::string& text, std::string& error,
                   const std::function<void(const std::string& key, const nlohmann::json& row)>& readRow);

// The JSON number as a T when T can hold it. Outside T's range the plain conversion is undefined
// (1e20 into an int) or wraps (4294967297 into 1), so such a number converts to nothing. A fraction
// read into a whole field loses its fraction, towards zero.
template <class T>
bool ConvertJsonNumber(const nlohmann::json& number, T& into)
{
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_floating_point_v<T>)
    {
        const double value = number.get<double>();
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        into = static_cast<T>(value);
        return true;
    }
    else
    {
        if (number.is_number_unsigned())
        {
            const uint64_t value = number.get<uint64_t>();
            if (!std::in_range<T>(value))
                return false;
            into = static_cast<T>(value);
            return true;
        }
        if (number.is_number_integer())
        {
            const int64_t value = number.get<int64_t>();
            if (!std::in_range<T>(value))
                return false;
            into = static_cast<T>(value);
            return true;
        }
        // 2^digits is the field's largest value + 1 and, like its negation, exact in a double.
        const double whole = std::trunc(number.get<double>());
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lowest = std::is_signed_v<T> ? -limit : 0.0;
        if (!(whole >= lowest && whole < limit))
            return false;
        into = static_cast<T>(whole);
        return true;
    }
}

// Logs that the row's member holds a number its field cannot hold.
void ReportJsonNumberOutOfRange(const char* name, const nlohmann::json& member);

template <class T>
void ReadJsonNumber(const nlohmann::json& row, const char* name, T& into)
{
    const auto member = row.find(name);
    if (member != row.end() && member->is_number() && !ConvertJsonNumber(*member, into))
        ReportJsonNumberOutOfRange(name, *member);
}

void ReadJsonBool(const nlohmann::json& row, const char* name, bool& into);
void ReadJsonText(const nlohmann::json& row, const char* name, ScriptString*& into);
}
