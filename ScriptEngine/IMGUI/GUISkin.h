// A GUI skin: the font, the twenty styles of the built-in controls, named custom styles and the
// text-editing settings, with the style cache (names compared ordinally, without regard to
// case) that named lookups go through, the error style and the current skin.
#pragma once

#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/IMGUI/GUIStyle.h"
#include "ScriptEngine/ScriptableObject.h"

namespace RevazErevav
{
class GUISettings : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GUISettings, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUISettings")
public:
    GUISettings();

    bool m_DoubleClickSelectsWord;
    bool m_TripleClickSelectsLine;
    Color m_CursorColor;
    float m_CursorFlashSpeed;
    Color m_SelectionColor;
};

class GUISkin : public ScriptableObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GUISkin, ScriptableObject, kEngineAssemblyName, "RevazErevav", "GUISkin")
public:
    class SkinChangedDelegate : public ScriptDelegateOf<void()>
    {
        SCRIPT_CLASS(SkinChangedDelegate, System::MulticastDelegate, kEngineAssemblyName, "RevazErevav",
                     "GUISkin/SkinChangedDelegate")
    };

    // Walks the values of the style cache it was made over, in the cache's order: the built-in
    // styles as the key table lists them, then the custom ones; a rebuild later makes a new cache
    // and leaves this walk on the old one.
    class StyleEnumerator : public ScriptObject
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(StyleEnumerator, ScriptObject, kEngineAssemblyName, "RevazErevav",
                                       "GUISkin/StyleEnumerator")
    public:
        explicit StyleEnumerator(System::Collections::Generic::Dictionary<ScriptString*, GUIStyle*>* cache)
            : m_Cache(cache), m_Index(-1)
        {
        }

        bool MoveNext();
        ScriptObject* get_Current();
        void Reset() { m_Index = -1; }

        System::Collections::Generic::Dictionary<ScriptString*, GUIStyle*>* m_Cache;
        int32_t m_Index;
    };

    GUISkin();

    void OnEnable();
    void Apply();
    void BuildStyleCache();

    Font* get_font() { return m_Font.Get(); }
    void set_font(Font* value);
    GUIStyle* get_box() { return m_box; }
    void set_box(GUIStyle* value) { Store(m_box, value); }
    GUIStyle* get_label() { return m_label; }
    void set_label(GUIStyle* value) { Store(m_label, value); }
    GUIStyle* get_textField() { return m_textField; }
    void set_textField(GUIStyle* value) { Store(m_textField, value); }
    GUIStyle* get_textArea() { return m_textArea; }
    void set_textArea(GUIStyle* value) { Store(m_textArea, value); }
    GUIStyle* get_button() { return m_button; }
    void set_button(GUIStyle* value) { Store(m_button, value); }
    GUIStyle* get_toggle() { return m_toggle; }
    void set_toggle(GUIStyle* value) { Store(m_toggle, value); }
    GUIStyle* get_window() { return m_window; }
    void set_window(GUIStyle* value) { Store(m_window, value); }
    GUIStyle* get_horizontalSlider() { return m_horizontalSlider; }
    void set_horizontalSlider(GUIStyle* value) { Store(m_horizontalSlider, value); }
    GUIStyle* get_horizontalSliderThumb() { return m_horizontalSliderThumb; }
    void set_horizontalSliderThumb(GUIStyle* value) { Store(m_horizontalSliderThumb, value); }
    GUIStyle* get_verticalSlider() { return m_verticalSlider; }
    void set_verticalSlider(GUIStyle* value) { Store(m_verticalSlider, value); }
    GUIStyle* get_verticalSliderThumb() { return m_verticalSliderThumb; }
    void set_verticalSliderThumb(GUIStyle* value) { Store(m_verticalSliderThumb, value); }
    GUIStyle* get_horizontalScrollbar() { return m_horizontalScrollbar; }
    void set_horizontalScrollbar(GUIStyle* value) { Store(m_horizontalScrollbar, value); }
    GUIStyle* get_horizontalScrollbarThumb() { return m_horizontalScrollbarThumb; }
    void set_horizontalScrollbarThumb(GUIStyle* value) { Store(m_horizontalScrollbarThumb, value); }
    GUIStyle* get_horizontalScrollbarLeftButton() { return m_horizontalScrollbarLeftButton; }
    void set_horizontalScrollbarLeftButton(GUIStyle* value) { Store(m_horizontalScrollbarLeftButton, value); }
    GUIStyle* get_horizontalScrollbarRightButton() { return m_horizontalScrollbarRightButton; }
    void set_horizontalScrollbarRightButton(GUIStyle* value) { Store(m_horizontalScrollbarRightButton, value); }
    GUIStyle* get_verticalScrollbar() { return m_verticalScrollbar; }
    void set_verticalScrollbar(GUIStyle* value) { Store(m_verticalScrollbar, value); }
    GUIStyle* get_verticalScrollbarThumb() { return m_verticalScrollbarThumb; }
    void set_verticalScrollbarThumb(GUIStyle* value) { Store(m_verticalScrollbarThumb, value); }
    GUIStyle* get_verticalScrollbarUpButton() { return m_verticalScrollbarUpButton; }
    void set_verticalScrollbarUpButton(GUIStyle* value) { Store(m_verticalScrollbarUpButton, value); }
    GUIStyle* get_verticalScrollbarDownButton() { return m_verticalScrollbarDownButton; }
    void set_verticalScrollbarDownButton(GUIStyle* value) { Store(m_verticalScrollbarDownButton, value); }
    GUIStyle* get_scrollView() { return m_ScrollView; }
    void set_scrollView(GUIStyle* value) { Store(m_ScrollView, value); }
    ScriptArrayOf<GUIStyle*>* get_customStyles() { return m_CustomStyles; }
    void set_customStyles(ScriptArrayOf<GUIStyle*>* value);
    GUISettings* get_settings() { return m_Settings; }
    static GUIStyle* get_error();

    // Null when the skin has no style of that name (or the skin object is gone).
    GUIStyle* FindStyle(ScriptString* styleName);
    // Never null: the error style, with a warning, for a missing name.
    GUIStyle* GetStyle(ScriptString* styleName);
    void MakeCurrent();
    // Builds the cache first when there is none.
    StyleEnumerator* GetEnumerator();

    ObjectRef<Font> m_Font;
    GUIStyle* m_box;
    GUIStyle* m_button;
    GUIStyle* m_toggle;
    GUIStyle* m_label;
    GUIStyle* m_textField;
    GUIStyle* m_textArea;
    GUIStyle* m_window;
    GUIStyle* m_horizontalSlider;
    GUIStyle* m_horizontalSliderThumb;
    GUIStyle* m_verticalSlider;
    GUIStyle* m_verticalSliderThumb;
    GUIStyle* m_horizontalScrollbar;
    GUIStyle* m_horizontalScrollbarThumb;
    GUIStyle* m_horizontalScrollbarLeftButton;
    GUIStyle* m_horizontalScrollbarRightButton;
    GUIStyle* m_verticalScrollbar;
    GUIStyle* m_verticalScrollbarThumb;
    GUIStyle* m_verticalScrollbarUpButton;
    GUIStyle* m_verticalScrollbarDownButton;
    GUIStyle* m_ScrollView;
    ScriptArrayOf<GUIStyle*>* m_CustomStyles;
    GUISettings* m_Settings;
    // Keyed by the names' ordinal case-insensitive keys.
    System::Collections::Generic::Dictionary<ScriptString*, GUIStyle*>* styles;

    static inline GUISkin* current = nullptr;
    static inline GUIStyle* ms_Error = nullptr;
    // Called by MakeCurrent when set.
    static inline SkinChangedDelegate* m_SkinChanged = nullptr;

private:
    void Store(GUIStyle*& field, GUIStyle* value);
};
}
