// FontProbe: the text demo's script. At Start it asks its font for the full block at 64 pixels
// and logs the glyph's placement in the font texture, "█ 64: quad 51x77 advance 49 flipped False
// uv (x, y, width, height)", or that the font could not render it.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Font.h"

class FontProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FontProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "FontProbe")
public:
    static constexpr int32_t kSize = 64;

    void Start();

    RevazErevav::Font* font;
};
