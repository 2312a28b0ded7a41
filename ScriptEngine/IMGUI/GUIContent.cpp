/*
 * Builds the text, image and tooltip bundles that controls display, and forwards the clip stack
 * and GUI matrix to the engine. Callers of Temp share one object for texts and another for
 * textures, so a result must be consumed before the next call overwrites it. GetNone returns one
 * lasting instance that other code recognises by its address. These statics are created together
 * on demand, while the clip functions keep no state of their own.
 */
#include "ScriptEngine/IMGUI/GUIContent.h"

#include "Platform/ScriptRuntime/InternalCalls/GUIClipCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
GUIContent::GUIContent() : m_Text(ScriptRuntime::StringNewUTF8("")), m_Image(nullptr), m_Tooltip(ScriptRuntime::StringNewUTF8(""))
{
}

GUIContent::GUIContent(ScriptString* text) : GUIContent()
{
    // A null text replaces the empty string set by the delegated constructor.
    m_Text = text;
}

GUIContent::GUIContent(ScriptString* text, Texture* image, ScriptString* tooltip) : GUIContent()
{
    m_Text = text;
    m_Image = image;
    m_Tooltip = tooltip;
}

GUIContent::GUIContent(GUIContent* src) : GUIContent()
{
    if (src == nullptr)
        ScriptRuntime::RaiseNullReference();
    m_Text = src->m_Text;
    m_Image = src->m_Image;
    m_Tooltip = src->m_Tooltip;
}

// The statics of the class initialiser, made on the first use of any of them.
void GUIContent::MakeStatics()
{
    // Testing none is enough because the four are created together.
    if (none != nullptr)
        return;
    none = ScriptNew<GUIContent>(ScriptRuntime::StringNewUTF8(""));
    s_Text = ScriptNew<GUIContent>();
    s_Image = ScriptNew<GUIContent>();
    s_TextImage = ScriptNew<GUIContent>();
}

GUIContent* GUIContent::GetNone()
{
    MakeStatics();
    return none;
}

GUIContent* GUIContent::Temp(ScriptString* t)
{
    MakeStatics();
    // Replaces the text alone; image and tooltip stay as they were on the shared object.
    s_Text->m_Text = t;
    return s_Text;
}

GUIContent* GUIContent::Temp(Texture* i)
{
    MakeStatics();
    s_Image->m_Image = i;
    return s_Image;
}

void GUIContent::ClearStaticCache()
{
    // Needed first: clearing may come before any use, and the pointers below would be null.
    MakeStatics();
    s_Text->m_Text = nullptr;
    s_Image->m_Image = nullptr;
    s_TextImage->m_Text = nullptr;
    s_TextImage->m_Image = nullptr;
}

void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
{
    CallEngine<InternalCalls::GUIClip::INTERNAL_CALL_Push>(screenRect, scrollOffset, renderOffset, resetOffset);
}

void GUIClip::Pop()
{
    CallEngine<InternalCalls::GUIClip::Pop>();
}

Vector2 GUIClip::Unclip(Vector2 pos)
{
    // The engine writes the converted point back through the pointer to the local copy.
    CallEngine<InternalCalls::GUIClip::INTERNAL_CALL_Unclip_Vector2>(&pos);
    return pos;
}

Matrix4x4 GUIClip::GetMatrix()
{
    return CallEngine<InternalCalls::GUIClip::GetMatrix, Matrix4x4>();
}

void GUIClip::SetMatrix(Matrix4x4 m)
{
    CallEngine<InternalCalls::GUIClip::INTERNAL_CALL_SetMatrix>(m);
}

SCRIPT_MEMBERS(GUIContent)
{
    using TempText = GUIContent* (*)(ScriptString*);
    using TempImage = GUIContent* (*)(Texture*);
    SCRIPT_FIELD(m_Text).Private();
    SCRIPT_FIELD(m_Image).Private();
    SCRIPT_FIELD(m_Tooltip).Private();
    SCRIPT_STATIC_FIELD(none);
    SCRIPT_STATIC_FIELD(s_Text).Private();
    SCRIPT_STATIC_FIELD(s_Image).Private();
    SCRIPT_STATIC_FIELD(s_TextImage).Private();
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(set_text);
    SCRIPT_METHOD(get_image);
    SCRIPT_METHOD(set_image);
    SCRIPT_METHOD(get_tooltip);
    SCRIPT_METHOD(set_tooltip);
    builder.Method<static_cast<TempText>(&GUIContent::Temp)>("Temp");
    builder.Method<static_cast<TempImage>(&GUIContent::Temp)>("Temp");
    SCRIPT_METHOD(ClearStaticCache);
}

SCRIPT_MEMBERS(GUIClip)
{
    // Abstract and sealed together is how a static class appears to scripts.
    builder.Abstract().Sealed();
    SCRIPT_METHOD(Push);
    SCRIPT_METHOD(Pop);
    SCRIPT_METHOD(Unclip);
    SCRIPT_METHOD(GetMatrix);
    SCRIPT_METHOD(SetMatrix);
}
}
