// What a GUI control shows (a text, an image, a tooltip), with the shared temporaries the string
// and texture overloads of the controls fill instead of allocating, and the script face of the
// GUI engine's clip stack and matrix.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class GUIContent : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GUIContent, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUIContent")
public:
    GUIContent();
    explicit GUIContent(ScriptString* text);
    GUIContent(ScriptString* text, Texture* image, ScriptString* tooltip);
    explicit GUIContent(GUIContent* src);

    ScriptString* get_text() { return m_Text; }
    void set_text(ScriptString* value) { m_Text = value; }
    Texture* get_image() { return m_Image; }
    void set_image(Texture* value) { m_Image = value; }
    ScriptString* get_tooltip() { return m_Tooltip; }
    void set_tooltip(ScriptString* value) { m_Tooltip = value; }

    // The shared temporaries: valid until the next Temp of the same kind, at the latest until
    // the end of the OnGUI call.
    static GUIContent* Temp(ScriptString* t);
    static GUIContent* Temp(Texture* i);
    static void ClearStaticCache();
    static GUIContent* GetNone();

    ScriptString* m_Text;
    Texture* m_Image;
    ScriptString* m_Tooltip;

    static inline GUIContent* none = nullptr;
    static inline GUIContent* s_Text = nullptr;
    static inline GUIContent* s_Image = nullptr;
    static inline GUIContent* s_TextImage = nullptr;

private:
    static void MakeStatics();
};

class GUIClip : public ScriptObject
{
    SCRIPT_CLASS(GUIClip, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUIClip")
public:
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    static void Pop();
    static Vector2 Unclip(Vector2 pos);
    static Matrix4x4 GetMatrix();
    static void SetMatrix(Matrix4x4 m);
};
}
