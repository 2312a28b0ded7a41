// Composite formatting ("{index[,alignment][:format]}") and the numeric format strings behind
// String.Format and the primitives' ToString(format), with the core library's invariant
// culture: "." for decimals, "," for groups, "NaN", "Infinity" and "-Infinity"; and Int32.Parse,
// the one integer parse every kit uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptObject.h"

namespace ScriptRuntime
{
// String.Format(format, args). Raises System.ArgumentNullException for a null format or
// args and System.FormatException for a malformed format or an index past the end of args.
ScriptString* FormatComposite(const ScriptString* format, const ScriptArrayOf<ScriptObject*>* args);
// The same over UTF-8 text and a plain list of arguments.
std::string FormatCompositeUTF8(std::string_view format, ScriptObject* const* args, int32_t count);

// ToString(format) of the numbers; an empty format means "G". Standard formats (C, D, E, F,
// G, N, P, R, X with an optional precision) and the custom digits '0', '#', '.', ','.
// Singles keep seven significant digits and doubles fifteen before the format applies, and
// a value that rounds to zero prints without a sign. An unknown standard format raises
// System.FormatException.
std::string FormatFloat(float value, std::string_view format);
std::string FormatDouble(double value, std::string_view format);
std::string FormatInt64(int64_t value, std::string_view format);
std::string FormatUInt64(uint64_t value, std::string_view format);

// Object.ToString(format) of any object as formatting sees it: an empty string for null,
// the primitives by their formats, strings as they are, then the class's own declared
// ToString(), else the class's full name.
std::string ObjectToStringUTF8(ScriptObject* object, std::string_view format);

// Int32.Parse with the integer style: white space (tab to carriage return, space) around an
// optional sign and decimal digits. Raises System.FormatException ("Input string was not in a
// correct format.") for anything else, System.OverflowException outside the 32-bit range and
// System.ArgumentNullException for a null string.
int32_t ParseInt32(std::string_view text);
int32_t ParseInt32(const ScriptString* text);

// Single.Parse with the float style: white space around an optional sign, decimal digits with an
// optional point and an optional exponent, or "Infinity", "-Infinity" and "NaN". Raises
// System.FormatException ("Input string was not in a correct format.") for anything else and
// System.ArgumentNullException for a null string; a value beyond the float range is infinite.
float ParseSingle(std::string_view text);
float ParseSingle(const ScriptString* text);
}
