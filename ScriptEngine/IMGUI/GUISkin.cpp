/*
 * Keeps a skin's style cache in step with its fields and answers named style lookups from it. The
 * style, font and custom-style setters store their value and run Apply, which rebuilds the whole
 * cache, so a lookup sees the new styles at once. OnEnable does the same for a loaded skin, while
 * FindStyle and GetEnumerator build the cache themselves if none exists yet. GetStyle adds a
 * fallback to FindStyle: a warning and the error style, which all skins share. MakeCurrent
 * publishes the skin through static state, so one skin is current at a time. The tables at the end
 * declare the members to the script runtime.
 */
#include "ScriptEngine/IMGUI/GUISkin.h"

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/IMGUI/Event.h"

namespace RevazErevav
{
SCRIPT_DELEGATE_MEMBERS(GUISkin::SkinChangedDelegate);

namespace
{
using StyleCache = System::Collections::Generic::Dictionary<ScriptString*, GUIStyle*>;

// Storing and looking up must both go through this key; a raw name used on either side would miss
// entries that differ in case, such as "Box" and "box".
ScriptString* Key(ScriptString* name)
{
    return ScriptRuntime::StringToOrdinalIgnoreCaseKey(name);
}
} // namespace

GUISettings::GUISettings()
    : m_DoubleClickSelectsWord(true), m_TripleClickSelectsLine(true), m_CursorColor(1.0f, 1.0f, 1.0f, 1.0f),
      m_CursorFlashSpeed(-1.0f), m_SelectionColor(0.5f, 0.5f, 1.0f, 1.0f)
{
}

// The custom style array starts with one empty slot, which BuildStyleCache skips. The built-in
// styles are not made here but by the first cache build.
GUISkin::GUISkin()
{
    m_Settings = ScriptNew<GUISettings>();
    m_CustomStyles = ScriptNewArray<GUIStyle*>(1);
}

void GUISkin::OnEnable()
{
    // Has to come first: it creates the cache the loop walks and fills null style fields, so each
    // built-in entry is a real style.
    Apply();
    for (int32_t i = 0; i < styles->get_Count(); ++i)
        styles->ValueAt(i)->CreateObjectReferences();
}

void GUISkin::Apply()
{
    // A null array is only reported; the build goes on and leaves the custom styles out.
    if (m_CustomStyles == nullptr)
        Debug::Log(ScriptRuntime::StringNewUTF8("custom styles is null"));
    BuildStyleCache();
}

void GUISkin::BuildStyleCache()
{
    // Addresses of the fields rather than their values, so that the loop below can put a new style
    // into the skin itself.
    GUIStyle** const builtIn[] = {
        &m_box,
        &m_button,
        &m_toggle,
        &m_label,
        &m_window,
        &m_textField,
        &m_textArea,
        &m_horizontalSlider,
        &m_horizontalSliderThumb,
        &m_verticalSlider,
        &m_verticalSliderThumb,
        &m_horizontalScrollbar,
        &m_horizontalScrollbarThumb,
        &m_horizontalScrollbarLeftButton,
        &m_horizontalScrollbarRightButton,
        &m_verticalScrollbar,
        &m_verticalScrollbarThumb,
        &m_verticalScrollbarUpButton,
        &m_verticalScrollbarDownButton,
        &m_ScrollView,
    };
    for (GUIStyle** field : builtIn)
        if (*field == nullptr)
            *field = ScriptNew<GUIStyle>();

    // Starting from an empty cache drops the keys of styles that were replaced or renamed since
    // the last build.
    styles = ScriptNew<StyleCache>();
    // Read only after the null fields were filled, so every style here can be named and stored
    // without a check.
    const std::pair<const char*, GUIStyle*> keyed[] = {
        {"box", m_box},
        {"button", m_button},
        {"toggle", m_toggle},
        {"label", m_label},
        {"window", m_window},
        {"textfield", m_textField},
        {"textarea", m_textArea},
        {"horizontalslider", m_horizontalSlider},
        {"horizontalsliderthumb", m_horizontalSliderThumb},
        {"verticalslider", m_verticalSlider},
        {"verticalsliderthumb", m_verticalSliderThumb},
        {"horizontalscrollbar", m_horizontalScrollbar},
        {"horizontalscrollbarthumb", m_horizontalScrollbarThumb},
        {"horizontalscrollbarleftbutton", m_horizontalScrollbarLeftButton},
        {"horizontalscrollbarrightbutton", m_horizontalScrollbarRightButton},
        {"verticalscrollbar", m_verticalScrollbar},
        {"verticalscrollbarthumb", m_verticalScrollbarThumb},
        {"verticalscrollbarupbutton", m_verticalScrollbarUpButton},
        {"verticalscrollbardownbutton", m_verticalScrollbarDownButton},
        {"scrollview", m_ScrollView},
    };
    for (const auto& [key, style] : keyed)
    {
        ScriptString* name = ScriptRuntime::StringNewUTF8(key);
        styles->set_Item(Key(name), style);
        // Overwrites whatever name the style came with. The scrollbars depend on this: they find
        // their parts by adding a suffix to the style's name, as "horizontalscrollbar" plus
        // "thumb" gives "horizontalscrollbarthumb".
        style->set_name(name);
    }
    // Custom styles go in last and win over a built-in style of the same name: with a custom
    // "Button", FindStyle("button") returns the custom one while get_button still returns the
    // field. Among custom styles of one name the last wins.
    if (m_CustomStyles != nullptr)
        for (int32_t i = 0; i < m_CustomStyles->GetLength(); ++i)
            if (GUIStyle* style = (*m_CustomStyles)[i])
                styles->set_Item(Key(style->get_name()), style);

    // The error style is static, so each build of any skin's cache sets these same values on the
    // one shared object.
    GUIStyle* error = get_error();
    error->set_stretchHeight(true);
    error->get_normal()->set_textColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
}

// Takes the field by reference so that the skin's own member changes. Storing null does not leave
// it null: the rebuild puts a new default style there.
void GUISkin::Store(GUIStyle*& field, GUIStyle* value)
{
    field = value;
    Apply();
}

void GUISkin::set_font(Font* value)
{
    m_Font = value;
    // The default font follows the current skin only; another skin's font waits in its field until
    // MakeCurrent passes it on.
    if (current == this)
        GUIStyle::SetDefaultFont(value);
    Apply();
}

void GUISkin::set_customStyles(ScriptArrayOf<GUIStyle*>* value)
{
    // Keeps the caller's array, not a copy. Replacing an element later does not reach the cache
    // until the next Apply.
    m_CustomStyles = value;
    Apply();
}

// Made on first use. The red text and the stretching come from BuildStyleCache, not from here.
GUIStyle* GUISkin::get_error()
{
    if (ms_Error == nullptr)
        ms_Error = ScriptNew<GUIStyle>();
    return ms_Error;
}

GUIStyle* GUISkin::FindStyle(ScriptString* styleName)
{
    // Asks the engine whether the object still exists, which a test of the pointer alone would not
    // tell.
    if (!Object::op_Implicit(this))
    {
        Debug::LogError(ScriptRuntime::StringNewUTF8("GUISkin is NULL"));
        return nullptr;
    }
    if (styles == nullptr)
        BuildStyleCache();
    // Starts as null so that a failed lookup returns null.
    GUIStyle* style = nullptr;
    styles->TryGetValue(Key(styleName), &style);
    return style;
}

GUIStyle* GUISkin::GetStyle(ScriptString* styleName)
{
    if (GUIStyle* style = FindStyle(styleName))
        return style;
    // There may be no current event; the message then ends after the skin's name.
    Event* event = Event::get_current();
    const std::string text = "Unable to find style '" + ScriptRuntime::StringToUTF8(styleName) + "' in skin '" +
                             ScriptRuntime::StringToUTF8(get_name()) + "' " +
                             (event != nullptr ? EventTypeName(event->get_type()) : std::string());
    Debug::LogWarning(ScriptRuntime::StringNewUTF8(text.c_str()));
    return get_error();
}

void GUISkin::MakeCurrent()
{
    // Set before the delegate runs, so that handlers already see the new skin and its font.
    // Handlers are called on every MakeCurrent, even when the skin was current already.
    current = this;
    GUIStyle::SetDefaultFont(m_Font.Get());
    if (m_SkinChanged != nullptr)
        m_SkinChanged->Invoke();
}

GUISkin::StyleEnumerator* GUISkin::GetEnumerator()
{
    if (styles == nullptr)
        BuildStyleCache();
    return ScriptNew<StyleEnumerator>(styles);
}

bool GUISkin::StyleEnumerator::MoveNext()
{
    // The index stops at the count. With three styles it goes 0, 1, 2 and then stays at 3, where
    // further calls keep returning false.
    if (m_Index < m_Cache->get_Count())
        ++m_Index;
    return m_Index < m_Cache->get_Count();
}

ScriptObject* GUISkin::StyleEnumerator::get_Current()
{
    // Before the first MoveNext and after the last there is no style.
    if (m_Index < 0 || m_Index >= m_Cache->get_Count())
        return nullptr;
    return m_Cache->ValueAt(m_Index);
}

SCRIPT_MEMBERS(GUISkin::StyleEnumerator)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(m_Cache).Private();
    SCRIPT_FIELD(m_Index).Private();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
    SCRIPT_METHOD(Reset);
}

SCRIPT_MEMBERS(GUISettings)
{
    SCRIPT_FIELD(m_DoubleClickSelectsWord).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_TripleClickSelectsLine).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_CursorColor).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_CursorFlashSpeed).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_SelectionColor).Private().Attribute<SerializeField>();
}

SCRIPT_MEMBERS(GUISkin)
{
    builder.Interface<System::Collections::IEnumerable>();
    // Scripts see the style fields as private although they are public in C++; the attribute is
    // what marks them for serialization all the same.
    SCRIPT_FIELD(m_Font).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_box).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_button).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_toggle).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_label).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_textField).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_textArea).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_window).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_horizontalSlider).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_horizontalSliderThumb).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_verticalSlider).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_verticalSliderThumb).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_horizontalScrollbar).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_horizontalScrollbarThumb).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_horizontalScrollbarLeftButton).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_horizontalScrollbarRightButton).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_verticalScrollbar).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_verticalScrollbarThumb).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_verticalScrollbarUpButton).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_verticalScrollbarDownButton).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_ScrollView).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_CustomStyles).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Settings).Private().Attribute<SerializeField>();
    // Left out of serialization because OnEnable rebuilds it from the serialized fields.
    SCRIPT_FIELD(styles).Private().NotSerialized();
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_STATIC_FIELD(ms_Error).Private();
    SCRIPT_STATIC_FIELD(m_SkinChanged);
    SCRIPT_METHOD(OnEnable).Private();
    SCRIPT_METHOD(Apply);
    SCRIPT_METHOD(BuildStyleCache).Private();
    SCRIPT_METHOD(GetEnumerator);
    SCRIPT_METHOD(get_font);
    SCRIPT_METHOD(set_font);
    SCRIPT_METHOD(get_box);
    SCRIPT_METHOD(set_box);
    SCRIPT_METHOD(get_label);
    SCRIPT_METHOD(set_label);
    SCRIPT_METHOD(get_textField);
    SCRIPT_METHOD(set_textField);
    SCRIPT_METHOD(get_textArea);
    SCRIPT_METHOD(set_textArea);
    SCRIPT_METHOD(get_button);
    SCRIPT_METHOD(set_button);
    SCRIPT_METHOD(get_toggle);
    SCRIPT_METHOD(set_toggle);
    SCRIPT_METHOD(get_window);
    SCRIPT_METHOD(set_window);
    SCRIPT_METHOD(get_horizontalSlider);
    SCRIPT_METHOD(set_horizontalSlider);
    SCRIPT_METHOD(get_horizontalSliderThumb);
    SCRIPT_METHOD(set_horizontalSliderThumb);
    SCRIPT_METHOD(get_verticalSlider);
    SCRIPT_METHOD(set_verticalSlider);
    SCRIPT_METHOD(get_verticalSliderThumb);
    SCRIPT_METHOD(set_verticalSliderThumb);
    SCRIPT_METHOD(get_horizontalScrollbar);
    SCRIPT_METHOD(set_horizontalScrollbar);
    SCRIPT_METHOD(get_horizontalScrollbarThumb);
    SCRIPT_METHOD(set_horizontalScrollbarThumb);
    SCRIPT_METHOD(get_horizontalScrollbarLeftButton);
    SCRIPT_METHOD(set_horizontalScrollbarLeftButton);
    SCRIPT_METHOD(get_horizontalScrollbarRightButton);
    SCRIPT_METHOD(set_horizontalScrollbarRightButton);
    SCRIPT_METHOD(get_verticalScrollbar);
    SCRIPT_METHOD(set_verticalScrollbar);
    SCRIPT_METHOD(get_verticalScrollbarThumb);
    SCRIPT_METHOD(set_verticalScrollbarThumb);
    SCRIPT_METHOD(get_verticalScrollbarUpButton);
    SCRIPT_METHOD(set_verticalScrollbarUpButton);
    SCRIPT_METHOD(get_verticalScrollbarDownButton);
    SCRIPT_METHOD(set_verticalScrollbarDownButton);
    SCRIPT_METHOD(get_scrollView);
    SCRIPT_METHOD(set_scrollView);
    SCRIPT_METHOD(get_customStyles);
    SCRIPT_METHOD(set_customStyles);
    SCRIPT_METHOD(get_settings);
    SCRIPT_METHOD(get_error);
    SCRIPT_METHOD(FindStyle);
    SCRIPT_METHOD(GetStyle);
    SCRIPT_METHOD(MakeCurrent);
}
}
