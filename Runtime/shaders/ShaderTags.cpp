/*
 * Interns tag texts as integer ids and turns queue texts into numbers. Names and values go through
 * the same map, whose size supplies the next id. Queue parsing stands apart from the table: it
 * matches a name prefix, then reads an optional offset.
 */
#include "Runtime/shaders/ShaderTags.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/core/strings/StringUtility.h"

namespace
{
struct ShaderTagTextLess
{
    // The map treats texts as equal when neither sorts before the other, so spellings that differ
    // only in case share one id.
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a.c_str(), b.c_str()) < 0; }
};

using ShaderTagTable = std::map<std::string, int, ShaderTagTextLess>;

ShaderTagTable& GetShaderTagTable()
{
    static ShaderTagTable table;
    return table;
}

// The comma expression yields true after the call, which lets a constant's initializer register
// the cleanup during static initialization.
const bool gShaderTablesCleanupRegistered =
    (RegisterStaticInitAndCleanup(nullptr, &ShaderLab::CleanupShaderTables, 0), true);

struct RenderQueueName
{
    const char* name;
    int queue;
};

const RenderQueueName kRenderQueueNames[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};

// Leading blanks and a sign, then decimal digits; false when no digit follows.
bool ReadRenderQueueOffset(const char* text, int& outOffset)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' || *text == '\v')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*text)))
        return false;
    // A number past the int range reads as the range's end.
    int64_t value = 0;
    // Clamping at each digit keeps value * 10 + 9 far inside 64 bits, however long the number is.
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
        value = std::min<int64_t>(value * 10 + (*text - '0'), INT32_MAX);
    outOffset = static_cast<int>(negative ? -value : value);
    return true;
}
} // namespace

int GetShaderTagID(const char* text)
{
    ShaderTagTable& table = GetShaderTagTable();
    auto found = table.find(text);
    if (found != table.end())
        return found->second;
    // Read before the insertion, so the first text gets 0. Ids stay dense because entries leave
    // only when the whole table is cleared.
    const int id = static_cast<int>(table.size());
    table.emplace(text, id);
    return id;
}

std::string GetShaderTagName(int id)
{
    // The map is ordered by text, so finding an id means a walk over the entries.
    for (const auto& [text, entryId] : GetShaderTagTable())
    {
        if (entryId == id)
            return text;
    }
    return "<unknown tag>";
}

// "AlphaTest+2" becomes "ALPHATEST+2", matches the 2450 entry and gives 2452. Text after the
// digits is not examined, and outQueue is left untouched on failure.
bool ParseRenderQueue(const char* text, int& outQueue)
{
    std::string upper(text);
    for (char& c : upper)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    for (const RenderQueueName& entry : kRenderQueueNames)
    {
        const size_t length = std::strlen(entry.name);
        if (upper.compare(0, length, entry.name) != 0)
            continue;
        if (upper.size() == length)
        {
            outQueue = entry.queue;
            return true;
        }
        int offset = 0;
        if (ReadRenderQueueOffset(upper.c_str() + length, offset))
        {
            // The sum too stays in the int range rather than overflow.
            outQueue = static_cast<int>(std::clamp<int64_t>(int64_t{entry.queue} + offset, INT32_MIN, INT32_MAX));
            return true;
        }
    }
    return false;
}

void ShaderLab::CleanupShaderTables()
{
    GetShaderTagTable().clear();
}
