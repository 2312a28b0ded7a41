// GUIContent: what a control shows (text, tooltip, image), and the conversion of a script
// GUIContent into one shared engine record that borrows the script strings' characters. Uses the
// UTF-16 strings and the scripting bridge (the script content's fields by name).
#pragma once

#include "Runtime/core/objects/Object.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/text/UTF16String.h"

struct GUIContent
{
    UTF16String text;
    UTF16String tooltip;
    // A texture's instance id, 0 for none.
    InstanceID image = 0;
};

// The one shared record, valid until the next conversion; a null content logs "GUIContent is
// null. Use GUIContent.none." and gives an empty one.
GUIContent& GetTemporaryGUIContent(ScriptingObjectPtr content);
