#include "Kits/InterfaceToolkit/Internal/NameOrder.h"

namespace
{
// Latin and Latin-1 letters fold to lower case; everything else is its own key.
char16_t Fold(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7))
        return static_cast<char16_t>(c + 0x20);
    return c;
}

bool IsUpper(char16_t c)
{
    return Fold(c) != c;
}
}

namespace InterfaceToolkit
{
int32_t CompareNames(const ScriptString* a, const ScriptString* b)
{
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    const int32_t la = ScriptRuntime::StringLength(a);
    const int32_t lb = ScriptRuntime::StringLength(b);
    const char16_t* ca = ScriptRuntime::StringChars(a);
    const char16_t* cb = ScriptRuntime::StringChars(b);
    const int32_t common = la < lb ? la : lb;

    // Case-blind letters first, then the length, then case (lower first), then code units.
    for (int32_t i = 0; i < common; ++i)
    {
        const char16_t fa = Fold(ca[i]);
        const char16_t fb = Fold(cb[i]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (la != lb)
        return la < lb ? -1 : 1;
    for (int32_t i = 0; i < common; ++i)
    {
        const bool ua = IsUpper(ca[i]);
        const bool ub = IsUpper(cb[i]);
        if (ua != ub)
            return ua ? 1 : -1;
    }
    for (int32_t i = 0; i < common; ++i)
    {
        if (ca[i] != cb[i])
            return ca[i] < cb[i] ? -1 : 1;
    }
    return 0;
}
}
