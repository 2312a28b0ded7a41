#include "Runtime/shaders/ShaderErrors.h"

#include <algorithm>

namespace
{
// Errors first, then line, then message: std::string compares bytes as unsigned over the
// shorter length, a prefix first.
bool ShaderErrorComesBefore(const ShaderError& a, const ShaderError& b)
{
    if (a.isWarning != b.isWarning)
        return !a.isWarning;
    if (a.line != b.line)
        return a.line < b.line;
    return a.message < b.message;
}
} // namespace

void ShaderErrors::AddShaderError(const std::string& message, int line, bool isWarning)
{
    ShaderError record{message, line, isWarning};
    auto place = std::lower_bound(m_Records.begin(), m_Records.end(), record, ShaderErrorComesBefore);
    if (place != m_Records.end() && !ShaderErrorComesBefore(record, *place))
        return;
    m_Records.insert(place, std::move(record));
}

bool ShaderErrors::HasErrors() const
{
    // Errors sort first.
    return !m_Records.empty() && !m_Records.front().isWarning;
}

void AddShaderError(ShaderErrors*& errors, const std::string& message, int line)
{
    if (errors == nullptr)
        errors = new ShaderErrors();
    errors->AddShaderError(message, line, false);
}
