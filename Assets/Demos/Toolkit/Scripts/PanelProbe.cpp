/*
 * Waits for its tenth Update, then walks the toolkit's panel list once and logs a line for each
 * entry.
 */
#include "Assets/Demos/Toolkit/Scripts/PanelProbe.h"

#include <string>

#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "ScriptEngine/Debug.h"

void PanelProbe::Update()
{
    if (++m_Frames != 10)
        return;
    BetterList<UIPanel*>* panels = UIPanel::get_list();
    // The loop is bounded by size, the number of entries in use, not by the buffer's length.
    for (int32_t i = 0; i < panels->size; ++i)
    {
        UIPanel* panel = (*panels->buffer)[i];
        const int32_t calls = panel->drawCalls->size;
        // The first draw call is read only when there is one; a panel with none logs "draw calls 0
        // queue -1".
        const int32_t queue = calls > 0 ? (*panel->drawCalls->buffer)[0]->get_finalRenderQueue() : -1;
        const std::string line = "UI panel " + ScriptRuntime::StringToUTF8(panel->get_gameObject()->get_name()) +
                                 " draw calls " + std::to_string(calls) + " queue " + std::to_string(queue);
        RevazErevav::Debug::Log(ScriptRuntime::StringNewUTF8(line.c_str()));
    }
}

SCRIPT_MEMBERS(PanelProbe)
{
    SCRIPT_METHOD(Update);
    SCRIPT_FIELD(m_Frames).Private().NotSerialized();
}
