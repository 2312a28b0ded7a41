/*
 * Places GUI controls automatically instead of taking rectangles from the caller. A control asks
 * GUILayoutUtility for a rectangle that fits its content, style and options, then hands it to the
 * matching GUI call. Scripts run the same code for a Layout event and again for the events after
 * it, so the calls must come in the same order: the first pass records sizes, later ones read the
 * results. Begin and End calls must pair up, since they push and pop shared layout groups; areas
 * and scroll views open a clip as well.
 */
#include "ScriptEngine/IMGUI/GUILayout.h"

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/IMGUI/GUILayoutUtility.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/Input.h"

namespace RevazErevav
{
namespace
{
GUISkin* CurrentSkin()
{
    return GUI::CheckedSkin();
}

// Handed to GUILayoutUtility so that it knows which group class to create; scroll views pass
// GUIScrollGroup instead.
System::Type* GroupType()
{
    return ScriptSystemTypeOf<GUILayoutGroup>();
}

GUILayoutOptions* OneOption(GUILayoutOption* option)
{
    GUILayoutOptions* options = ScriptNewArray<GUILayoutOption*>(1);
    (*options)[0] = option;
    return options;
}

// topLevel is the innermost open group, so this tells along which axis the next entry is placed.
bool CurrentGroupIsVertical()
{
    return GUILayoutUtility::GetCurrent()->topLevel->isVertical;
}

void BeginLayoutGroupOf(bool vertical, GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    GUILayoutGroup* g = GUILayoutUtility::BeginLayoutGroup(style, options, GroupType());
    g->isVertical = vertical;
    // A vertical group without a style never draws its content.
    const bool draws = style != GUIStyle::get_none() || (!vertical && content != GUIContent::GetNone());
    // A horizontal group with the none style still draws when it has content. The box fills
    // g->rect, the space of the whole group, and comes before the children so that it lies behind
    // them.
    if (draws)
        GUI::Box(g->rect, content, style);
}
} // namespace

// --- Content controls ---

void GUILayout::Label(Texture* image, GUILayoutOptions* options)
{
    // Temp fills a shared object, so the content must be used up before another control calls
    // Temp; DoLabel does so before it returns.
    DoLabel(GUIContent::Temp(image), CurrentSkin()->get_label(), options);
}

void GUILayout::Label(ScriptString* text, GUILayoutOptions* options)
{
    DoLabel(GUIContent::Temp(text), CurrentSkin()->get_label(), options);
}

void GUILayout::Label(GUIContent* content, GUILayoutOptions* options)
{
    DoLabel(content, CurrentSkin()->get_label(), options);
}

void GUILayout::Label(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    DoLabel(content, style, options);
}

// The rectangle is measured with the same content and style that are drawn, otherwise the text
// could overrun the space reserved for it. DoBox, DoButton, DoRepeatButton and DoToggle follow the
// same pattern.
void GUILayout::DoLabel(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    GUI::Label(GUILayoutUtility::GetRect(content, style, options), content, style);
}

void GUILayout::Box(GUIContent* content, GUILayoutOptions* options)
{
    DoBox(content, CurrentSkin()->get_box(), options);
}

void GUILayout::Box(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    DoBox(content, style, options);
}

void GUILayout::DoBox(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    GUI::Box(GUILayoutUtility::GetRect(content, style, options), content, style);
}

bool GUILayout::Button(ScriptString* text, GUILayoutOptions* options)
{
    return DoButton(GUIContent::Temp(text), CurrentSkin()->get_button(), options);
}

bool GUILayout::Button(GUIContent* content, GUILayoutOptions* options)
{
    return DoButton(content, CurrentSkin()->get_button(), options);
}

bool GUILayout::Button(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    return DoButton(content, style, options);
}

bool GUILayout::DoButton(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    return GUI::Button(GUILayoutUtility::GetRect(content, style, options), content, style);
}

bool GUILayout::RepeatButton(GUIContent* content, GUILayoutOptions* options)
{
    return DoRepeatButton(content, CurrentSkin()->get_button(), options);
}

bool GUILayout::RepeatButton(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    return DoRepeatButton(content, style, options);
}

bool GUILayout::DoRepeatButton(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    return GUI::RepeatButton(GUILayoutUtility::GetRect(content, style, options), content, style);
}

bool GUILayout::Toggle(bool value, GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    return DoToggle(value, content, style, options);
}

// The new state is returned and nothing is kept here, so the caller must store it and pass it in
// next time.
bool GUILayout::DoToggle(bool value, GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    return GUI::Toggle(GUILayoutUtility::GetRect(content, style, options), value, content, style);
}

float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, GUILayoutOptions* options)
{
    return DoHorizontalSlider(value, leftValue, rightValue, CurrentSkin()->get_horizontalSlider(),
                              CurrentSkin()->get_horizontalSliderThumb(), options);
}

float GUILayout::DoHorizontalSlider(float value, float leftValue, float rightValue, GUIStyle* slider, GUIStyle* thumb,
                                    GUILayoutOptions* options)
{
    // A slider has no text, so a sample string is measured to give it a usable width. It is not
    // drawn: GUI::HorizontalSlider does not receive it.
    const Rect r = GUILayoutUtility::GetRect(GUIContent::Temp(ScriptRuntime::StringNewUTF8("mmmm")), slider, options);
    return GUI::HorizontalSlider(r, value, leftValue, rightValue, slider, thumb);
}

float GUILayout::VerticalSlider(float value, float leftValue, float rightValue, GUILayoutOptions* options)
{
    return DoVerticalSlider(value, leftValue, rightValue, CurrentSkin()->get_verticalSlider(),
                            CurrentSkin()->get_verticalSliderThumb(), options);
}

float GUILayout::DoVerticalSlider(float value, float leftValue, float rightValue, GUIStyle* slider, GUIStyle* thumb,
                                  GUILayoutOptions* options)
{
    // The line breaks in this sample give the slider its height, as the letters give width to the
    // horizontal one.
    const Rect r = GUILayoutUtility::GetRect(GUIContent::Temp(ScriptRuntime::StringNewUTF8("\n\n\n\n\n")), slider, options);
    return GUI::VerticalSlider(r, value, leftValue, rightValue, slider, thumb);
}

// --- Text fields ---

ScriptString* GUILayout::TextField(ScriptString* text, GUILayoutOptions* options)
{
    // -1 is passed where the caller sets no length, and false asks for a single line.
    return DoTextField(text, -1, false, CurrentSkin()->get_textField(), options);
}

ScriptString* GUILayout::TextField(ScriptString* text, GUIStyle* style, GUILayoutOptions* options)
{
    return DoTextField(text, -1, false, style, options);
}

ScriptString* GUILayout::TextField(ScriptString* text, int32_t maxLength, GUIStyle* style, GUILayoutOptions* options)
{
    return DoTextField(text, maxLength, true, style, options);
}

ScriptString* GUILayout::DoTextField(ScriptString* text, int32_t maxLength, bool multiline, GUIStyle* style,
                                     GUILayoutOptions* options)
{
    // Taken before GetRect, because focus has to be known to choose the text to measure.
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard);
    const bool focused = GUIUtility::get_keyboardControl() == id;
    GUIContent* content = nullptr;
    if (focused)
    {
        // Measured with what the input method is still composing.
        const std::string composed = ScriptRuntime::StringToUTF8(text) +
                                     ScriptRuntime::StringToUTF8(Input::get_compositionString());
        // With "ab" entered and "c" still being composed, "abc" is measured, so the field has room
        // before the input is committed.
        content = GUIContent::Temp(ScriptRuntime::StringNewUTF8(composed.c_str()));
    }
    else
    {
        content = GUIContent::Temp(text);
    }
    const Rect r = GUILayoutUtility::GetRect(content, style, options);
    // Back to the committed text, "ab" in the example. This refills the same shared object, so it
    // must wait until GetRect has measured the longer text; without it the composed characters
    // would be edited as if already entered.
    if (focused)
        content = GUIContent::Temp(text);
    GUI::DoTextField(r, id, content, multiline, maxLength, style, nullptr, u'\0');
    // GUI::DoTextField edits content in place, so the result is read from there and not from text.
    // The caller must keep it and pass it in next time.
    return content->get_text();
}

ScriptString* GUILayout::PasswordField(ScriptString* password, char16_t maskChar, GUIStyle* style,
                                       GUILayoutOptions* options)
{
    return PasswordField(password, maskChar, -1, style, options);
}

ScriptString* GUILayout::PasswordField(ScriptString* password, char16_t maskChar, int32_t maxLength, GUIStyle* style,
                                       GUILayoutOptions* options)
{
    // Measured on the masked string, since that is what appears; the real password goes to
    // GUI::PasswordField below, which returns the edited one.
    GUIContent* measured = GUIContent::Temp(GUI::PasswordFieldGetStrToShow(password, maskChar));
    const Rect r = GUILayoutUtility::GetRect(measured, CurrentSkin()->get_textField(), options);
    return GUI::PasswordField(r, password, maskChar, maxLength, style);
}

// --- Structure ---

int32_t GUILayout::Toolbar(int32_t selected, ScriptArrayOf<GUIContent*>* contents, GUIStyle* style,
                           GUILayoutOptions* options)
{
    GUIStyle* first = nullptr;
    GUIStyle* mid = nullptr;
    GUIStyle* last = nullptr;
    // Fills the three references with the styles found for the first, middle and last button.
    GUI::FindStyles(style, first, mid, last, ScriptRuntime::StringNewUTF8("left"), ScriptRuntime::StringNewUTF8("mid"),
                    ScriptRuntime::StringNewUTF8("right"));
    // A missing array is a toolbar of no buttons, as GUI.Toolbar takes it.
    const int32_t n = contents != nullptr ? contents->GetLength() : 0;
    // With no button or just one there are no neighbours, so style itself is used throughout.
    GUIStyle* cur = n < 2 ? style : first;
    GUIStyle* next = n < 2 ? style : mid;
    GUIStyle* end = n < 2 ? style : last;
    // The total starts with the outer left margin; with no buttons that is the entire requested
    // width.
    int32_t margins = cur->get_margin()->get_left();
    Vector2 size(0.0f, 0.0f);
    for (int32_t i = 0; i < n; ++i)
    {
        if (i == n - 2)
        {
            cur = next;
            next = end;
        }
        if (i == n - 1)
            cur = end;
        // The largest width and the largest height are kept, as the space is reserved for buttons
        // of one size.
        const Vector2 s = cur->CalcSize((*contents)[i]);
        if (s.x > size.x)
            size.x = s.x;
        if (s.y > size.y)
            size.y = s.y;
        // The last button adds its outer right margin. Between two buttons the larger of the
        // facing margins counts, not their sum: right 4 against left 6 adds 6.
        if (i == n - 1)
            margins += cur->get_margin()->get_right();
        else
            margins += std::max(cur->get_margin()->get_right(), next->get_margin()->get_left());
    }
    // Three buttons, the widest 50, with 12 of margins ask for a width of 162.
    const Rect r = GUILayoutUtility::GetRect(size.x * static_cast<float>(n) + static_cast<float>(margins), size.y,
                                             style, options);
    return GUI::Toolbar(r, selected, contents, style);
}

void GUILayout::Space(float size)
{
    GUIUtility::CheckOnGUI();
    // A space extends along the axis of the current group and is 0 across it: Space(10) asks for 0
    // by 10 in a vertical group and 10 by 0 in a horizontal one. The returned rectangle is
    // ignored, as nothing is drawn.
    if (CurrentGroupIsVertical())
        GUILayoutUtility::GetRect(0.0f, size, GUILayoutUtility::get_spaceStyle(), OneOption(Height(size)));
    else
        GUILayoutUtility::GetRect(size, 0.0f, GUILayoutUtility::get_spaceStyle(), OneOption(Width(size)));
}

void GUILayout::FlexibleSpace()
{
    GUIUtility::CheckOnGUI();
    // The option must match the group's axis, or the space would grow sideways.
    GUILayoutOption* option = CurrentGroupIsVertical() ? ExpandHeight(true) : ExpandWidth(true);
    // Raises the stretch from 1 to 10000, so that the space outweighs ordinary entries that expand
    // with 1.
    option->SetIntValue(10000);
    GUILayoutUtility::GetRect(0.0f, 0.0f, GUILayoutUtility::get_spaceStyle(), OneOption(option));
}

void GUILayout::BeginHorizontal(GUILayoutOptions* options)
{
    BeginLayoutGroupOf(false, GUIContent::GetNone(), GUIStyle::get_none(), options);
}

void GUILayout::BeginHorizontal(GUIStyle* style, GUILayoutOptions* options)
{
    BeginLayoutGroupOf(false, GUIContent::GetNone(), style, options);
}

void GUILayout::BeginHorizontal(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    BeginLayoutGroupOf(false, content, style, options);
}

void GUILayout::EndHorizontal()
{
    // The same call as in EndVertical: it closes the innermost group whatever its direction, so an
    // End out of order closes a different group from the one meant.
    GUILayoutUtility::EndLayoutGroup();
}

void GUILayout::BeginVertical(GUILayoutOptions* options)
{
    BeginLayoutGroupOf(true, GUIContent::GetNone(), GUIStyle::get_none(), options);
}

void GUILayout::BeginVertical(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    // With the none style the content is not drawn, unlike in a horizontal group.
    BeginLayoutGroupOf(true, content, style, options);
}

void GUILayout::EndVertical()
{
    GUILayoutUtility::EndLayoutGroup();
}

void GUILayout::BeginArea(Rect screenRect)
{
    BeginArea(screenRect, GUIContent::GetNone(), GUIStyle::get_none());
}

void GUILayout::BeginArea(Rect screenRect, ScriptString* text)
{
    BeginArea(screenRect, GUIContent::Temp(text), GUIStyle::get_none());
}

void GUILayout::BeginArea(Rect screenRect, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    // The area is a layout group of its own, not an entry of the enclosing one, since its place
    // comes from screenRect.
    GUILayoutGroup* g = GUILayoutUtility::BeginLayoutArea(style, GroupType());
    // Set up during Layout alone; later events find the same group with the rectangle it was then
    // given.
    if (Event::get_current()->get_type() == EventType::Layout)
    {
        // Children start at 0, 0 because GUI::BeginGroup moves the origin to the area's corner.
        g->resetCoords = true;
        // Equal minimum and maximum hold the area to the requested size.
        g->minWidth = g->maxWidth = screenRect.m_Width;
        g->minHeight = g->maxHeight = screenRect.m_Height;
        // The corner moves, the far corner stays until the layout step sizes the area.
        const float xMax = g->rect.m_XMin + g->rect.m_Width;
        const float yMax = g->rect.m_YMin + g->rect.m_Height;
        // Width and height are recomputed from the far corner saved above: a rectangle at 0, 0 of
        // 100 by 50 moved to 20, 10 becomes 80 by 40.
        g->rect.m_XMin = screenRect.m_XMin;
        g->rect.m_YMin = screenRect.m_YMin;
        g->rect.m_Width = xMax - screenRect.m_XMin;
        g->rect.m_Height = yMax - screenRect.m_YMin;
    }
    GUI::BeginGroup(g->rect, content, style);
}

void GUILayout::EndArea()
{
    GUIUtility::CheckOnGUI();
    if (Event::get_current()->get_type() == EventType::Used)
        return;
    GUILayoutUtility::LayoutCache* cache = GUILayoutUtility::GetCurrent();
    // The pop must come before the peek: topLevel then names the enclosing group again, and later
    // controls go there. Without this they would be added to the closed area.
    cache->layoutGroups->Pop();
    cache->topLevel = static_cast<GUILayoutGroup*>(cache->layoutGroups->Peek());
    GUI::EndGroup();
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, GUILayoutOptions* options)
{
    return BeginScrollView(scrollPosition, false, false, CurrentSkin()->get_horizontalScrollbar(),
                           CurrentSkin()->get_verticalScrollbar(), CurrentSkin()->get_scrollView(), options);
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   GUILayoutOptions* options)
{
    return BeginScrollView(scrollPosition, alwaysShowHorizontal, alwaysShowVertical, CurrentSkin()->get_horizontalScrollbar(),
                           CurrentSkin()->get_verticalScrollbar(), CurrentSkin()->get_scrollView(), options);
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar, GUIStyle* background,
                                   GUILayoutOptions* options)
{
    GUIUtility::CheckOnGUI();
    // Options are held back here and applied further down, after the defaults. The cast relies on
    // the type requested in the same call.
    GUIScrollGroup* g = ScriptCastTo<GUIScrollGroup>(
        GUILayoutUtility::BeginLayoutGroup(background, nullptr, ScriptSystemTypeOf<GUIScrollGroup>()));
    if (Event::get_current()->get_type() == EventType::Layout)
    {
        g->resetCoords = true;
        g->isVertical = true;
        // A scroll view expands both ways by default. ApplyOptions comes last so that the caller's
        // options can override this.
        g->stretchWidth = 1;
        g->stretchHeight = 1;
        g->horizontalScrollbar = horizontalScrollbar;
        g->verticalScrollbar = verticalScrollbar;
        g->needsVerticalScrollbar = alwaysShowVertical;
        g->needsHorizontalScrollbar = alwaysShowHorizontal;
        g->ApplyOptions(options);
    }
    // g->rect is the visible window and the client size is that of the content laid out inside it,
    // so a bar appears when the content exceeds the window. The caller must keep the returned
    // position.
    return GUI::BeginScrollView(g->rect, scrollPosition, Rect(0.0f, 0.0f, g->clientWidth, g->clientHeight),
                                alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar,
                                background);
}

void GUILayout::EndScrollView()
{
    EndScrollView(true);
}

void GUILayout::EndScrollView(bool handleScrollWheel)
{
    // The layout group and the scroll view's clip live on separate stacks. BeginScrollView pushed
    // on both, so both must be popped.
    GUILayoutUtility::EndLayoutGroup();
    GUI::EndScrollView(handleScrollWheel);
}

Rect GUILayout::Window(int32_t id, Rect screenRect, GUI::WindowFunction* func, ScriptString* text,
                       GUILayoutOptions* options)
{
    return DoWindow(id, screenRect, func, GUIContent::Temp(text), CurrentSkin()->get_window(), options);
}

Rect GUILayout::DoWindow(int32_t id, Rect screenRect, GUI::WindowFunction* func, GUIContent* content, GUIStyle* style,
                         GUILayoutOptions* options)
{
    GUIUtility::CheckOnGUI();
    // Carries func and the layout arguments until the window is run, which happens after this call
    // has set it up.
    auto* layouted = ScriptNew<GUILayoutUtility::LayoutedWindow>(func, screenRect, content, options, style);
    // Looked up once and then reused. The name is compared by value and the pointer stays null if
    // the class has no such method, so a rename there must be repeated here.
    static const ScriptMethod* const doWindow = [] {
        ScriptClass* klass = ScriptClassOf<GUILayoutUtility::LayoutedWindow>();
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
            if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == "DoWindow")
                return static_cast<const ScriptMethod*>(ScriptRuntime::ClassGetMethod(klass, i));
        return static_cast<const ScriptMethod*>(nullptr);
    }();
    // The delegate has layouted as its target, so the engine reaches the caller's function through
    // that object.
    return GUI::Window(id, screenRect, ScriptDelegateCreate<GUI::WindowFunction>(layouted, doWindow), content, style);
}

// --- Options ---

GUILayoutOption* GUILayout::Width(float width)
{
    // An option is just a kind and a value; it takes effect when passed to a control or group.
    return ScriptNew<GUILayoutOption>(GUILayoutOption::Type::fixedWidth, width);
}

GUILayoutOption* GUILayout::Height(float height)
{
    return ScriptNew<GUILayoutOption>(GUILayoutOption::Type::fixedHeight, height);
}

GUILayoutOption* GUILayout::MinWidth(float minWidth)
{
    return ScriptNew<GUILayoutOption>(GUILayoutOption::Type::minWidth, minWidth);
}

GUILayoutOption* GUILayout::MaxWidth(float maxWidth)
{
    return ScriptNew<GUILayoutOption>(GUILayoutOption::Type::maxWidth, maxWidth);
}

GUILayoutOption* GUILayout::MinHeight(float minHeight)
{
    return ScriptNew<GUILayoutOption>(GUILayoutOption::Type::minHeight, minHeight);
}

GUILayoutOption* GUILayout::MaxHeight(float maxHeight)
{
    return ScriptNew<GUILayoutOption>(GUILayoutOption::Type::maxHeight, maxHeight);
}

GUILayoutOption* GUILayout::ExpandWidth(bool expand)
{
    // Stored as a number, 1 or 0, which lets FlexibleSpace put a larger one in its place.
    return ScriptNew<GUILayoutOption>(GUILayoutOption::Type::stretchWidth, expand ? 1 : 0);
}

GUILayoutOption* GUILayout::ExpandHeight(bool expand)
{
    return ScriptNew<GUILayoutOption>(GUILayoutOption::Type::stretchHeight, expand ? 1 : 0);
}

// Registers the methods under the names scripts use. A name with several overloads is ambiguous on
// its own, so the aliases pick one by its signature; a new overload needs an alias and a
// registration of its own.
SCRIPT_MEMBERS(GUILayout)
{
    using LabelImage = void (*)(Texture*, GUILayoutOptions*);
    using LabelText = void (*)(ScriptString*, GUILayoutOptions*);
    using LabelContent = void (*)(GUIContent*, GUILayoutOptions*);
    using LabelStyle = void (*)(GUIContent*, GUIStyle*, GUILayoutOptions*);
    using BoxContent = void (*)(GUIContent*, GUILayoutOptions*);
    using BoxStyle = void (*)(GUIContent*, GUIStyle*, GUILayoutOptions*);
    using ButtonText = bool (*)(ScriptString*, GUILayoutOptions*);
    using ButtonContent = bool (*)(GUIContent*, GUILayoutOptions*);
    using ButtonStyle = bool (*)(GUIContent*, GUIStyle*, GUILayoutOptions*);
    using RepeatContent = bool (*)(GUIContent*, GUILayoutOptions*);
    using RepeatStyle = bool (*)(GUIContent*, GUIStyle*, GUILayoutOptions*);
    using FieldText = ScriptString* (*)(ScriptString*, GUILayoutOptions*);
    using FieldStyle = ScriptString* (*)(ScriptString*, GUIStyle*, GUILayoutOptions*);
    using FieldLength = ScriptString* (*)(ScriptString*, int32_t, GUIStyle*, GUILayoutOptions*);
    using Password = ScriptString* (*)(ScriptString*, char16_t, GUIStyle*, GUILayoutOptions*);
    using PasswordLength = ScriptString* (*)(ScriptString*, char16_t, int32_t, GUIStyle*, GUILayoutOptions*);
    using HorizontalOptions = void (*)(GUILayoutOptions*);
    using HorizontalStyle = void (*)(GUIStyle*, GUILayoutOptions*);
    using HorizontalContent = void (*)(GUIContent*, GUIStyle*, GUILayoutOptions*);
    using VerticalOptions = void (*)(GUILayoutOptions*);
    using VerticalContent = void (*)(GUIContent*, GUIStyle*, GUILayoutOptions*);
    using AreaRect = void (*)(Rect);
    using AreaText = void (*)(Rect, ScriptString*);
    using AreaStyle = void (*)(Rect, GUIContent*, GUIStyle*);
    using ScrollOptions = Vector2 (*)(Vector2, GUILayoutOptions*);
    using ScrollFlags = Vector2 (*)(Vector2, bool, bool, GUILayoutOptions*);
    using ScrollStyles = Vector2 (*)(Vector2, bool, bool, GUIStyle*, GUIStyle*, GUIStyle*, GUILayoutOptions*);
    using EndScroll = void (*)();
    using EndScrollWheel = void (*)(bool);
    builder.Sealed();
    builder.Method<static_cast<LabelImage>(&GUILayout::Label)>("Label");
    builder.Method<static_cast<LabelText>(&GUILayout::Label)>("Label");
    builder.Method<static_cast<LabelContent>(&GUILayout::Label)>("Label");
    builder.Method<static_cast<LabelStyle>(&GUILayout::Label)>("Label");
    // The Do helpers are registered as private, so ordinary script code calls the public overloads
    // instead.
    SCRIPT_METHOD(DoLabel).Private();
    builder.Method<static_cast<BoxContent>(&GUILayout::Box)>("Box");
    builder.Method<static_cast<BoxStyle>(&GUILayout::Box)>("Box");
    SCRIPT_METHOD(DoBox).Private();
    builder.Method<static_cast<ButtonText>(&GUILayout::Button)>("Button");
    builder.Method<static_cast<ButtonContent>(&GUILayout::Button)>("Button");
    builder.Method<static_cast<ButtonStyle>(&GUILayout::Button)>("Button");
    SCRIPT_METHOD(DoButton).Private();
    builder.Method<static_cast<RepeatContent>(&GUILayout::RepeatButton)>("RepeatButton");
    builder.Method<static_cast<RepeatStyle>(&GUILayout::RepeatButton)>("RepeatButton");
    SCRIPT_METHOD(DoRepeatButton).Private();
    // A name with a single signature needs no cast, so the plain macro is enough.
    SCRIPT_METHOD(Toggle);
    SCRIPT_METHOD(DoToggle).Private();
    SCRIPT_METHOD(HorizontalSlider);
    SCRIPT_METHOD(DoHorizontalSlider).Private();
    SCRIPT_METHOD(VerticalSlider);
    SCRIPT_METHOD(DoVerticalSlider).Private();
    builder.Method<static_cast<FieldText>(&GUILayout::TextField)>("TextField");
    builder.Method<static_cast<FieldStyle>(&GUILayout::TextField)>("TextField");
    builder.Method<static_cast<FieldLength>(&GUILayout::TextField)>("TextField");
    SCRIPT_METHOD(DoTextField).Private();
    builder.Method<static_cast<Password>(&GUILayout::PasswordField)>("PasswordField");
    builder.Method<static_cast<PasswordLength>(&GUILayout::PasswordField)>("PasswordField");
    SCRIPT_METHOD(Toolbar);
    SCRIPT_METHOD(Space);
    SCRIPT_METHOD(FlexibleSpace);
    builder.Method<static_cast<HorizontalOptions>(&GUILayout::BeginHorizontal)>("BeginHorizontal");
    builder.Method<static_cast<HorizontalStyle>(&GUILayout::BeginHorizontal)>("BeginHorizontal");
    builder.Method<static_cast<HorizontalContent>(&GUILayout::BeginHorizontal)>("BeginHorizontal");
    SCRIPT_METHOD(EndHorizontal);
    builder.Method<static_cast<VerticalOptions>(&GUILayout::BeginVertical)>("BeginVertical");
    builder.Method<static_cast<VerticalContent>(&GUILayout::BeginVertical)>("BeginVertical");
    SCRIPT_METHOD(EndVertical);
    builder.Method<static_cast<AreaRect>(&GUILayout::BeginArea)>("BeginArea");
    builder.Method<static_cast<AreaText>(&GUILayout::BeginArea)>("BeginArea");
    builder.Method<static_cast<AreaStyle>(&GUILayout::BeginArea)>("BeginArea");
    SCRIPT_METHOD(EndArea);
    builder.Method<static_cast<ScrollOptions>(&GUILayout::BeginScrollView)>("BeginScrollView");
    builder.Method<static_cast<ScrollFlags>(&GUILayout::BeginScrollView)>("BeginScrollView");
    builder.Method<static_cast<ScrollStyles>(&GUILayout::BeginScrollView)>("BeginScrollView");
    builder.Method<static_cast<EndScroll>(&GUILayout::EndScrollView)>("EndScrollView");
    builder.Method<static_cast<EndScrollWheel>(&GUILayout::EndScrollView)>("EndScrollView");
    SCRIPT_METHOD(Window);
    SCRIPT_METHOD(DoWindow).Private();
    SCRIPT_METHOD(Width);
    SCRIPT_METHOD(Height);
    SCRIPT_METHOD(MinWidth);
    SCRIPT_METHOD(MaxWidth);
    SCRIPT_METHOD(MinHeight);
    SCRIPT_METHOD(MaxHeight);
    SCRIPT_METHOD(ExpandWidth);
    SCRIPT_METHOD(ExpandHeight);
}
}
