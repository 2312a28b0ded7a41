/*
 * Turns a script content object into the shared record that controls draw from: text and tooltip
 * are borrowed from the script strings, the image becomes an instance id. The script field offsets
 * are looked up by name on the first conversion and reused after that.
 */
#include "Runtime/imgui/gui/GUIContent.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/textures/Texture.h"

namespace gui_content
{
// Overwritten by every conversion, so a caller must finish with one content before converting the
// next.
GUIContent gTemporary;

struct ContentFieldOffsets
{
    int32_t text;
    int32_t image;
    int32_t tooltip;
};

const ContentFieldOffsets& Offsets()
{
    static const ContentFieldOffsets offsets{ScriptingEngineFieldOffset("GUIContent", "m_Text"),
                                             ScriptingEngineFieldOffset("GUIContent", "m_Image"),
                                             ScriptingEngineFieldOffset("GUIContent", "m_Tooltip")};
    return offsets;
}
}

GUIContent& GetTemporaryGUIContent(ScriptingObjectPtr content)
{
    using namespace gui_content;
    GUIContent& record = gTemporary;
    if (content == nullptr)
    {
        LogMessage("GUIContent is null. Use GUIContent.none.", 0, "", 0, kLogModeWarning, 0, 0);
        // All three fields are cleared, since the record still holds the previous content.
        record.text.BorrowScriptString(nullptr);
        record.tooltip.BorrowScriptString(nullptr);
        record.image = 0;
        return record;
    }
    const ContentFieldOffsets& offsets = Offsets();
    record.text.BorrowScriptString(ScriptingFieldAt<ScriptString*>(content, offsets.text));
    record.tooltip.BorrowScriptString(ScriptingFieldAt<ScriptString*>(content, offsets.tooltip));
    ScriptingObjectPtr image = ScriptingFieldAt<ScriptingObjectPtr>(content, offsets.image);
    const InstanceID imageID = GetScriptingObjectInstanceID(image);
    // An id that does not lead to a live texture is stored as 0, so the content counts as having
    // no image.
    record.image = DereferencePPtr<Texture>(imageID) != nullptr ? imageID : 0;
    return record;
}
