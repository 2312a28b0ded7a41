/*
 * Requests one glyph from the font, looks it up, and logs either its metrics or the reason there
 * are none.
 */
#include "Assets/Demos/Text/Scripts/FontProbe.h"

#include <cstdio>

namespace
{
namespace SE = RevazErevav;

void Log(const char* text)
{
    SE::Debug::Log(ScriptRuntime::StringNewUTF8(text));
}
}

void FontProbe::Start()
{
    if (!SE::Object::op_Implicit(font))
    {
        Log("FontProbe: no font");
        return;
    }
    constexpr char16_t kFullBlock = u'\u2588';
    // The request must come before the lookup, with the same size and style. The three bytes are
    // the UTF-8 form of kFullBlock, so both calls mean the same character.
    font->RequestCharactersInTexture(ScriptRuntime::StringNewUTF8("\xE2\x96\x88"), kSize, SE::FontStyle::Normal);
    SE::CharacterInfo info{};
    char line[160];
    if (!font->GetCharacterInfo(kFullBlock, info, kSize, SE::FontStyle::Normal))
    {
        std::snprintf(line, sizeof line, "\xE2\x96\x88 %d: not in the font texture", kSize);
        Log(line);
        return;
    }
    // The height's sign is turned for the log: a stored -77 prints as 77.
    std::snprintf(line, sizeof line, "\xE2\x96\x88 %d: quad %gx%g advance %g flipped %s uv (%.5f, %.5f, %.5f, %.5f)",
                  info.size, info.vert.m_Width, -info.vert.m_Height, info.width, info.flipped ? "True" : "False",
                  info.uv.m_XMin, info.uv.m_YMin, info.uv.m_Width, info.uv.m_Height);
    Log(line);
}

SCRIPT_MEMBERS(FontProbe)
{
    SCRIPT_METHOD(Start);
    SCRIPT_FIELD(font);
}
