// The editing state behind one text field: the text (as a content), the caret and selection as
// UTF-16 indices, the field's rectangle and style, the scroll offset that keeps the caret in
// sight, a backup, and copy and paste through the GUI copy buffer. A secure field keeps only
// its mask here and refuses to copy.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Handheld.h"
#include "ScriptEngine/IMGUI/GUIContent.h"
#include "ScriptEngine/IMGUI/GUIStyle.h"

namespace RevazErevav
{
class TextEditor : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TextEditor, ScriptObject, kEngineAssemblyName, "RevazErevav", "TextEditor")
public:
    TextEditor();

    void ClearCursorPos();
    void OnFocus();
    void OnLostFocus();
    void SelectAll();
    bool DeleteSelection();
    // A null text raises System.ArgumentNullException before anything changes.
    void ReplaceSelection(ScriptString* replace);
    void UpdateScrollOffset();
    void UpdateScrollOffsetIfNeeded();
    void SaveBackup();
    void Copy();
    bool Paste();
    void ClampPos();

    TouchScreenKeyboard* keyboardOnScreen;
    int32_t pos;
    int32_t selectPos;
    int32_t controlID;
    GUIContent* content;
    GUIStyle* style;
    Rect position;
    bool multiline;
    bool hasHorizontalCursorPos;
    bool isPasswordField;
    bool m_HasFocus;
    Vector2 scrollOffset;
    bool m_TextHeightPotentiallyChanged;
    Vector2 graphicalCursorPos;
    Vector2 graphicalSelectCursorPos;
    bool m_MouseDragSelectsWholeWords;
    int32_t m_DblClickInitPos;
    uint8_t m_DblClickSnap;
    bool m_bJustSelected;
    int32_t m_iAltCursorPos;
    ScriptString* oldText;
    int32_t oldPos;
    int32_t oldSelectPos;

private:
    int32_t TextLength();
};
}
