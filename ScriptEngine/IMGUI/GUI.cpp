/*
 * Keeps the GUI state that controls read and draws the plain ones: boxes, labels and textures.
 * Colors, the changed and enabled flags, the tooltip and the depth live in the engine and are
 * reached through CallEngine, the matrix goes through GUIClip, and the skin and the control-id
 * hints are static fields. Box and set_skin run EnsureInitialized first, since the hints are zero
 * until then. Box and DrawTexture draw only in a Repaint event, while Label calls the engine in
 * every event. The member blocks at the end register the types with the script runtime by name.
 */
#include "ScriptEngine/IMGUI/GUI.h"

#include "Platform/ScriptRuntime/InternalCalls/GUICalls.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
// A fixed hash of a hint's text: the hints only have to differ and stay the same.
int32_t HintHash(const char* text)
{
    // Unsigned arithmetic lets the product wrap around; the same overflow in a signed integer
    // would be undefined.
    uint32_t hash = 2166136261u;
    // The cast to uint8_t stops a byte above 127 from being sign-extended where char is signed, so
    // a text hashes alike on every platform.
    for (const char* at = text; *at != '\0'; ++at)
        hash = (hash ^ static_cast<uint8_t>(*at)) * 16777619u;
    return static_cast<int32_t>(hash);
}
} // namespace

System::DateTime GUIClock::Later(System::DateTime time, int32_t milliseconds)
{
    // A tick is 100 nanoseconds, so a millisecond is 10000 ticks. Widening comes before the
    // product: 300000 ms gives 3000000000 ticks, too many for 32 bits. The kind is carried over,
    // so a local time stays local.
    return System::DateTime::FromTicks(time.get_Ticks() + int64_t(milliseconds) * 10000, time.get_Kind());
}

void GUI::EnsureInitialized()
{
    // boxHash doubles as the mark that this has run: it starts at 0 and is the first field filled
    // below. Callers can therefore call this before every use at little cost.
    if (boxHash != 0)
        return;
    boxHash = HintHash("Box");
    repeatButtonHash = HintHash("repeatButton");
    toggleHash = HintHash("Toggle");
    buttonGridHash = HintHash("ButtonGrid");
    sliderHash = HintHash("Slider");
    beginGroupHash = HintHash("BeginGroup");
    scrollviewHash = HintHash("scrollView");
    // Read goes through GUIClock, so a replacement clock sets this time only if it was put in
    // before the first call.
    s_NextScrollStepTime = GUIClock::Read();
}

// May return null when no skin is set; a control that goes on to read a style should use
// CheckedSkin, which raises instead.
GUISkin* GUI::get_skin()
{
    GUIUtility::CheckOnGUI();
    return s_Skin;
}

GUISkin* GUI::CheckedSkin()
{
    GUIUtility::CheckOnGUI();
    return SkinOrThrow();
}

// Stores the skin for the controls here and then has it make itself current. A value that fails
// the object test is replaced by the default skin.
void GUI::set_skin(GUISkin* value)
{
    GUIUtility::CheckOnGUI();
    EnsureInitialized();
    if (!Object::op_Implicit(value))
        value = GUIUtility::GetDefaultSkin();
    s_Skin = value;
    // The default skin can be null too. Then s_Skin stays null, nothing is made current, and the
    // next control that needs a default style raises in SkinOrThrow.
    if (value != nullptr)
        value->MakeCurrent();
}

// The engine call returns nothing: it writes the color through the pointer. The other color
// getters work the same way.
Color GUI::get_color()
{
    Color value;
    CallEngine<InternalCalls::GUI::INTERNAL_get_color>(&value);
    return value;
}

void GUI::set_color(Color value)
{
    CallEngine<InternalCalls::GUI::INTERNAL_set_color>(value);
}

Color GUI::get_backgroundColor()
{
    Color value;
    CallEngine<InternalCalls::GUI::INTERNAL_get_backgroundColor>(&value);
    return value;
}

void GUI::set_backgroundColor(Color value)
{
    CallEngine<InternalCalls::GUI::INTERNAL_set_backgroundColor>(value);
}

Color GUI::get_contentColor()
{
    Color value;
    CallEngine<InternalCalls::GUI::INTERNAL_get_contentColor>(&value);
    return value;
}

void GUI::set_contentColor(Color value)
{
    CallEngine<InternalCalls::GUI::INTERNAL_set_contentColor>(value);
}

bool GUI::get_changed()
{
    return CallEngine<InternalCalls::GUI::get_changed>();
}

void GUI::set_changed(bool value)
{
    CallEngine<InternalCalls::GUI::set_changed>(value);
}

bool GUI::get_enabled()
{
    return CallEngine<InternalCalls::GUI::get_enabled>();
}

Matrix4x4 GUI::get_matrix()
{
    return GUIClip::GetMatrix();
}

void GUI::set_matrix(Matrix4x4 value)
{
    GUIClip::SetMatrix(value);
}

// Turns the engine's null into an empty string, so scripts can read the tooltip without a null
// test.
ScriptString* GUI::get_tooltip()
{
    ScriptString* tooltip = CallEngine<InternalCalls::GUI::Internal_GetTooltip>();
    return tooltip != nullptr ? tooltip : ScriptRuntime::StringNewUTF8("");
}

void GUI::set_tooltip(ScriptString* value)
{
    CallEngine<InternalCalls::GUI::Internal_SetTooltip>(value);
}

void GUI::set_depth(int32_t value)
{
    CallEngine<InternalCalls::GUI::set_depth>(value);
}

Material* GUI::get_blendMaterial()
{
    return CallEngine<InternalCalls::GUI::get_blendMaterial, Material*>();
}

Material* GUI::get_blitMaterial()
{
    return CallEngine<InternalCalls::GUI::get_blitMaterial, Material*>();
}

bool GUI::get_usePageScrollbars()
{
    return CallEngine<InternalCalls::GUI::get_usePageScrollbars>();
}

void GUI::InternalRepaintEditorWindow()
{
    CallEngine<InternalCalls::GUI::InternalRepaintEditorWindow>();
}

// The skin as Label and Button read it, without the OnGUI check: null (no default skin) raises.
GUISkin* GUI::SkinOrThrow()
{
    if (s_Skin == nullptr)
        ScriptRuntime::RaiseNullReference();
    return s_Skin;
}

// Takes its style through SkinOrThrow, so unlike Box it makes no OnGUI check of its own before the
// engine call.
void GUI::Label(Rect position, GUIContent* content)
{
    Label(position, content, SkinOrThrow()->get_label());
}

void GUI::Label(Rect position, ScriptString* text, GUIStyle* style)
{
    Label(position, GUIContent::Temp(text), style);
}

void GUI::Label(Rect position, GUIContent* content, GUIStyle* style)
{
    DoLabel(position, content, style);
}

void GUI::DoLabel(Rect position, GUIContent* content, GUIStyle* style)
{
    CallEngine<InternalCalls::GUI::INTERNAL_CALL_DoLabel>(position, content, style);
}

void GUI::Box(Rect position, GUIContent* content)
{
    Box(position, content, CheckedSkin()->get_box());
}

void GUI::Box(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    EnsureInitialized();
    // The id is taken in every event, before the event type is looked at. Ids depend on the order
    // of the calls, so taking one only in Repaint would shift the ids of later controls between
    // events.
    const int32_t id = GUIUtility::GetControlID(boxHash, FocusType::Passive);
    if (Event::get_current()->get_type() == EventType::Repaint)
        style->Draw(position, content, id, false);
}

void GUI::DrawTexture(Rect position, Texture* image)
{
    // An aspect of 0 makes the full overload use the texture's own width and height.
    DrawTexture(position, image, ScaleMode::StretchToFill, true, 0.0f);
}

// Works with aspects, width over height: one mode trims the source rectangle, another shrinks the
// screen rectangle. Both outputs are filled before the switch, so they hold the stretched result
// even when it returns false.
bool GUI::CalculateScaledTextureRects(Rect position, ScaleMode scaleMode, float imageAspect, Rect& screenRect,
                                      Rect& sourceRect)
{
    const float x = position.m_XMin;
    const float y = position.m_YMin;
    const float w = position.m_Width;
    const float h = position.m_Height;
    const float aspect = w / h;
    screenRect = position;
    sourceRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    switch (scaleMode)
    {
    case ScaleMode::StretchToFill:
        return true;
    case ScaleMode::ScaleAndCrop:
        // Fills the whole position and cuts the image evenly on two sides. A 200 by 100 position
        // has aspect 2; with an image aspect of 1, r is 0.5 and the source is the middle half of
        // the height, from 0.25 to 0.75. A 100 by 200 position cuts the width in the same way.
        if (aspect > imageAspect)
        {
            const float r = imageAspect / aspect;
            sourceRect = Rect(0.0f, (1.0f - r) * 0.5f, 1.0f, r);
        }
        else
        {
            const float r = aspect / imageAspect;
            sourceRect = Rect(0.5f - r * 0.5f, 0.0f, r, 1.0f);
        }
        return true;
    case ScaleMode::ScaleToFit:
        // Shows the whole image, centered, with bars left over. For 200 by 100 and an image aspect
        // of 1, r is 0.5, so the screen rectangle starts 50 to the right and is 100 wide. For 100
        // by 200 it starts 50 lower and is 100 high.
        if (aspect > imageAspect)
        {
            const float r = imageAspect / aspect;
            screenRect = Rect(x + (1.0f - r) * w * 0.5f, y, r * w, h);
        }
        else
        {
            const float r = aspect / imageAspect;
            screenRect = Rect(x, y + (1.0f - r) * h * 0.5f, w, r * h);
        }
        return true;
    }
    // Reached only by a number outside the enumeration, which a script can make with a cast.
    return false;
}

void GUI::DrawTexture(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend, float imageAspect)
{
    // Before the engine's first GUI event there is no current event, and so no repaint.
    Event* current = Event::get_current();
    if (current == nullptr || current->get_type() != EventType::Repaint)
        return;
    // Tested after the event type, so a missing texture is logged in repaint events only and not
    // again for layout or input.
    if (!Object::op_Implicit(image))
    {
        Debug::LogWarning(ScriptRuntime::StringNewUTF8("null texture passed to GUI.DrawTexture"));
        return;
    }
    // Both sizes become floats before the division: a 256 by 512 texture gives 0.5, where integers
    // would give 0.
    if (imageAspect == 0.0f)
        imageAspect = static_cast<float>(image->get_width()) / static_cast<float>(image->get_height());
    InternalDrawTextureArguments arguments{};
    if (!CalculateScaledTextureRects(position, scaleMode, imageAspect, arguments.screenRect, arguments.sourceRect))
        return;
    arguments.texture = image;
    // The tint is the general GUI color; the background and content colors play no part here.
    arguments.color = Color32(get_color());
    arguments.mat = alphaBlend ? get_blendMaterial() : get_blitMaterial();
    Graphics::DrawTexture(arguments);
}

SCRIPT_ENUM_MEMBERS_AT(ScaleMode, DeclareMembersOfScaleMode)
{
    SCRIPT_ENUM_MEMBER(StretchToFill);
    SCRIPT_ENUM_MEMBER(ScaleAndCrop);
    SCRIPT_ENUM_MEMBER(ScaleToFit);
}

SCRIPT_DELEGATE_MEMBERS(GUI::WindowFunction);

SCRIPT_MEMBERS(ScrollViewState)
{
    builder.Sealed();
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(visibleRect);
    SCRIPT_FIELD(viewRect);
    SCRIPT_FIELD(scrollPosition);
    SCRIPT_FIELD(apply);
}

SCRIPT_MEMBERS(GUI)
{
    using LabelContent = void (*)(Rect, GUIContent*);
    using LabelText = void (*)(Rect, ScriptString*, GUIStyle*);
    using LabelStyle = void (*)(Rect, GUIContent*, GUIStyle*);
    using BoxContent = void (*)(Rect, GUIContent*);
    using BoxStyle = void (*)(Rect, GUIContent*, GUIStyle*);
    using Texture2 = void (*)(Rect, Texture*);
    using Texture5 = void (*)(Rect, Texture*, ScaleMode, bool, float);
    using ButtonText = bool (*)(Rect, ScriptString*);
    using ButtonStyle = bool (*)(Rect, GUIContent*, GUIStyle*);
    using WindowText = Rect (*)(int32_t, Rect, WindowFunction*, ScriptString*);
    using WindowStyle = Rect (*)(int32_t, Rect, WindowFunction*, GUIContent*, GUIStyle*);
    // Abstract and sealed together is how .NET metadata marks a static class: scripts can neither
    // create nor derive from it.
    builder.Abstract().Sealed();
    SCRIPT_STATIC_FIELD(scrollStepSize);
    // Private here concerns what scripts see; in C++ these fields are public, because the control
    // code outside the class's main source uses them.
    SCRIPT_STATIC_FIELD(scrollControlID).Private();
    SCRIPT_STATIC_FIELD(hotTextField).Private();
    SCRIPT_STATIC_FIELD(s_Skin).Private();
    SCRIPT_STATIC_FIELD(boxHash).Private();
    SCRIPT_STATIC_FIELD(repeatButtonHash).Private();
    SCRIPT_STATIC_FIELD(toggleHash).Private();
    SCRIPT_STATIC_FIELD(buttonGridHash).Private();
    SCRIPT_STATIC_FIELD(sliderHash).Private();
    SCRIPT_STATIC_FIELD(beginGroupHash).Private();
    SCRIPT_STATIC_FIELD(scrollviewHash).Private();
    SCRIPT_STATIC_FIELD(s_NextScrollStepTime).Private();
    SCRIPT_STATIC_FIELD(s_ScrollTroughSide).Private();
    SCRIPT_STATIC_FIELD(s_ScrollViewStates).Private();
    SCRIPT_METHOD(get_skin);
    SCRIPT_METHOD(set_skin);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
    SCRIPT_METHOD(get_backgroundColor);
    SCRIPT_METHOD(set_backgroundColor);
    SCRIPT_METHOD(get_contentColor);
    SCRIPT_METHOD(set_contentColor);
    SCRIPT_METHOD(get_changed);
    SCRIPT_METHOD(set_changed);
    SCRIPT_METHOD(get_enabled);
    SCRIPT_METHOD(get_matrix);
    SCRIPT_METHOD(set_matrix);
    SCRIPT_METHOD(get_tooltip);
    SCRIPT_METHOD(set_tooltip);
    SCRIPT_METHOD(set_depth);
    SCRIPT_METHOD(get_blendMaterial).Private();
    SCRIPT_METHOD(get_blitMaterial).Private();
    SCRIPT_METHOD(get_nextScrollStepTime).Private();
    SCRIPT_METHOD(set_nextScrollStepTime).Private();
    SCRIPT_METHOD(get_scrollTroughSide).Private();
    SCRIPT_METHOD(set_scrollTroughSide).Private();
    SCRIPT_METHOD(get_usePageScrollbars).Private();
    SCRIPT_METHOD(InternalRepaintEditorWindow).Private();
    // An overloaded name has no single address, so a cast to one of the function pointer types
    // above picks each overload. A changed signature needs its alias changed too.
    builder.Method<static_cast<LabelContent>(&GUI::Label)>("Label");
    builder.Method<static_cast<LabelText>(&GUI::Label)>("Label");
    builder.Method<static_cast<LabelStyle>(&GUI::Label)>("Label");
    SCRIPT_METHOD(DoLabel).Private();
    builder.Method<static_cast<BoxContent>(&GUI::Box)>("Box");
    builder.Method<static_cast<BoxStyle>(&GUI::Box)>("Box");
    builder.Method<static_cast<Texture2>(&GUI::DrawTexture)>("DrawTexture");
    builder.Method<static_cast<Texture5>(&GUI::DrawTexture)>("DrawTexture");
    builder.Method<static_cast<ButtonText>(&GUI::Button)>("Button");
    builder.Method<static_cast<ButtonStyle>(&GUI::Button)>("Button");
    SCRIPT_METHOD(DoButton).Private();
    SCRIPT_METHOD(RepeatButton);
    SCRIPT_METHOD(DoRepeatButton).Private();
    SCRIPT_METHOD(Toggle);
    SCRIPT_METHOD(DoToggle).Private();
    SCRIPT_METHOD(Toolbar);
    SCRIPT_METHOD(DoButtonGrid).Private();
    SCRIPT_METHOD(CalcTotalHorizSpacing).Private();
    SCRIPT_METHOD(CalcMouseRects).Private();
    SCRIPT_METHOD(GetButtonGridMouseSelection).Private();
    SCRIPT_METHOD(TextField);
    SCRIPT_METHOD(PasswordField);
    SCRIPT_METHOD(PasswordFieldGetStrToShow).Private();
    SCRIPT_METHOD(DoTextField).Private();
    SCRIPT_METHOD(HorizontalSlider);
    SCRIPT_METHOD(VerticalSlider);
    SCRIPT_METHOD(Slider);
    SCRIPT_METHOD(HorizontalScrollbar);
    SCRIPT_METHOD(VerticalScrollbar);
    SCRIPT_METHOD(Scroller).Private();
    SCRIPT_METHOD(ScrollerRepeatButton).Private();
    SCRIPT_METHOD(BeginGroup);
    SCRIPT_METHOD(EndGroup);
    SCRIPT_METHOD(BeginScrollView);
    SCRIPT_METHOD(EndScrollView);
    builder.Method<static_cast<WindowText>(&GUI::Window)>("Window");
    builder.Method<static_cast<WindowStyle>(&GUI::Window)>("Window");
    SCRIPT_METHOD(DoWindow).Private();
    // The engine looks this method up by name, so the entry has to stay even though no script may
    // call it.
    SCRIPT_METHOD(CallWindowDelegate).Private();
}
}
