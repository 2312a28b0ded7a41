// UIScriptProbe: the UI demo's log of its script-side canvas. On the canvas's game object, in
// the second frame's Update, once the canvas was drawn, the text of the first Text below it and
// how many vertices its glyphs were given ("UI text Hello 20 vertices"), then the widths and the
// left insets its first horizontal layout group gave its children ("UI layout 145.0 145.0 at
// 0.0 155.0").
#pragma once

#include <cstdint>

#include "ScriptEngine/EngineAssembly.h"

class UIScriptProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UIScriptProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "UIScriptProbe")
public:
    void Update();

private:
    int32_t m_Updates = 0;
};
