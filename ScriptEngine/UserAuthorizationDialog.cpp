/*
 * Shows the permission window and passes the user's answer to Application. Start loads the icon,
 * builds the skin and places the window, and it denies at once a request it can't present. OnGUI
 * then draws the window under that skin through a delegate, which runs DoUserAuthorizationDialog
 * for the contents. Start has to run before OnGUI, which uses the skin and rectangle it prepared.
 * The requested mode isn't stored: both Start and the window contents ask Application for it.
 */
#include "ScriptEngine/UserAuthorizationDialog.h"

#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/IMGUI/GUILayout.h"
#include "ScriptEngine/Resources.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/ScriptableObject.h"

namespace RevazErevav
{
namespace
{
const Color kDialogText(0.9f, 0.9f, 0.9f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// Returns null for a mode it doesn't know, and callers use that as the test for an unsupported
// request. The line breaks are part of the layout, as the label sits in a window of fixed width.
const char* SentenceFor(int32_t mode)
{
    switch (mode)
    {
    case 1:
        return "The content on this site would like to use\nyour computer's web camera. The images\nfrom your web camera may be recorded.";
    case 2:
        return "The content on this site would like to use\nyour computer's microphone. The sounds\nfrom your microphone may be recorded.";
    case 3:
        return "The content on this site would like to use your\ncomputer's web camera and microphone.\nThese images and sounds may be recorded.";
    default:
        return nullptr;
    }
}

Texture2D* BuiltinTexture(const char* name)
{
    Object* found =
        Resources::GetBuiltinResource(ScriptSystemTypeOf<Texture2D>(), ScriptRuntime::StringNewUTF8(name));
    return ScriptViewAs<Texture2D>(found);
}

void SetOffset(RectOffset* offset, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    offset->set_left(left);
    offset->set_right(right);
    offset->set_top(top);
    offset->set_bottom(bottom);
}

// A null background leaves the state's background as it is; the label uses this to set only its
// text colour.
void SetState(GUIStyleState* state, const char* background, Color text)
{
    if (background != nullptr)
        state->set_background(BuiltinTexture(background));
    state->set_textColor(text);
}

GUILayoutOptions* NoOptions()
{
    return nullptr;
}
} // namespace

// Creates a new skin and sets up only the four styles the dialog draws with. The caller owns it:
// Start keeps it in m_Skin and OnDestroy destroys it.
GUISkin* UserAuthorizationDialog::MakeSkin()
{
    GUISkin* skin = ScriptableObject::CreateInstance<GUISkin>();
    GUIStyle* box = skin->get_box();
    SetState(box->get_normal(), "GameSkin/box.png", kDialogText);
    SetOffset(box->get_padding(), 6, 6, 4, 4);
    SetOffset(box->get_border(), 6, 6, 6, 6);
    SetOffset(box->get_margin(), 4, 4, 4, 4);

    GUIStyle* button = skin->get_button();
    SetState(button->get_normal(), "GameSkin/button.png", kDialogText);
    SetState(button->get_hover(), "GameSkin/button hover.png", kWhite);
    SetState(button->get_active(), "GameSkin/button active.png", kDialogText);
    SetOffset(button->get_border(), 6, 6, 6, 6);
    SetOffset(button->get_padding(), 8, 8, 4, 4);
    SetOffset(button->get_margin(), 4, 4, 4, 4);

    GUIStyle* label = skin->get_label();
    SetState(label->get_normal(), nullptr, kDialogText);
    SetOffset(label->get_padding(), 6, 6, 4, 4);
    SetOffset(label->get_margin(), 4, 4, 4, 4);
    label->set_alignment(TextAnchor::UpperLeft);

    GUIStyle* window = skin->get_window();
    SetState(window->get_normal(), "GameSkin/window.png", kWhite);
    // The values are left, right, top, bottom. The top border of 18 leaves room for the title bar.
    SetOffset(window->get_border(), 8, 8, 18, 8);
    SetOffset(window->get_padding(), 8, 8, 20, 5);
    window->set_alignment(TextAnchor::UpperCenter);
    // Lifts the title out of the content area into the top border: with a top padding of 20 it
    // starts at 20 - 18 = 2 pixels from the window's edge.
    window->set_contentOffset(Vector2(0.0f, -18.0f));
    return skin;
}

void UserAuthorizationDialog::Start()
{
    warningIcon = BuiltinTexture("WarningSign.psd");
    m_Skin = MakeSkin();
    const int32_t screenWidth = Screen::get_width();
    const int32_t screenHeight = Screen::get_height();
    const int32_t mode = Application::GetUserAuthorizationRequestMode_Internal();
    if (SentenceFor(mode) == nullptr)
    {
        // Nothing to ask the user about: a mode without a sentence is answered at once.
        const std::string message = "Unknown authorization request mode " + std::to_string(mode) +
                                    ". Authorization denied.";
        Debug::LogError(ScriptRuntime::StringNewUTF8(message.c_str()));
        Application::ReplyToUserAuthorizationRequest(false);
    }
    else if (screenWidth < width || screenHeight < height)
    {
        // The window needs 385 by 155 pixels; a screen 384 wide is refused, one of exactly 385 by
        // 155 is accepted.
        Debug::LogError(
            ScriptRuntime::StringNewUTF8("Screen is to small to display authorization dialog. Authorization denied."));
        Application::ReplyToUserAuthorizationRequest(false);
    }
    // Centres the window: 192 and 77 are half of width and height, rounded down, and have to
    // follow if those change. On a 1024 by 768 screen the corner is at (320, 307). This also runs
    // after a denial, so the rectangle is set for any OnGUI that still follows.
    windowRect = Rect(static_cast<float>(screenWidth / 2 - 192), static_cast<float>(screenHeight / 2 - 77),
                      static_cast<float>(width), static_cast<float>(height));
}

void UserAuthorizationDialog::OnGUI()
{
    // The delegate is created at the first GUI event and reused for the later ones.
    if (m_Window == nullptr)
    {
        const ScriptMethod* method = nullptr;
        ScriptClass* klass = ScriptClassOf<UserAuthorizationDialog>();
        // Stops at the first method with this name. The string has to match the method registered
        // at the end of the file, otherwise the delegate would be created with a null method.
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass) && method == nullptr; ++i)
            if (std::strcmp(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i)),
                            "DoUserAuthorizationDialog") == 0)
                method = ScriptRuntime::ClassGetMethod(klass, i);
        m_Window = ScriptDelegateCreate<GUI::WindowFunction>(this, method);
    }
    // The current skin is put back after the window call, so other GUI code isn't drawn with the
    // dialog's skin.
    GUISkin* kept = GUI::get_skin();
    GUI::set_skin(m_Skin);
    // The returned rectangle is stored, so a position changed by the window call carries over to
    // the next event.
    windowRect = GUI::Window(0, windowRect, m_Window, ScriptRuntime::StringNewUTF8("Darev Web Player Authorization Request"));
    GUI::set_skin(kept);
}

void UserAuthorizationDialog::OnDestroy()
{
    // Now, not at the end of the frame: the engine may remove the dialog outside any frame.
    if (Object::op_Implicit(m_Skin))
        Object::DestroyImmediate(m_Skin);
}

void UserAuthorizationDialog::DoUserAuthorizationDialog(int32_t)
{
    // The early return for an unknown mode comes before any layout group is opened, so Begin and
    // End calls stay paired.
    const char* sentence = SentenceFor(Application::GetUserAuthorizationRequestMode_Internal());
    // A mode without a sentence was answered in Start; until the engine removes the dialog its
    // window stays empty.
    if (sentence == nullptr)
        return;
    GUILayout::FlexibleSpace();
    // Tints the box behind the icon and sentence and makes it partly transparent. It is set back
    // to white before the buttons, which would otherwise take the tint as well.
    GUI::set_backgroundColor(Color(0.9f, 0.9f, 0.9f, 0.7f));
    GUILayout::BeginHorizontal(GUIStyle::op_Implicit(ScriptRuntime::StringNewUTF8("box")), NoOptions());
    GUILayout::FlexibleSpace();
    GUILayout::BeginVertical(NoOptions());
    // Flexible space above and below the icon centres it vertically in its column; the sentence's
    // column does the same.
    GUILayout::FlexibleSpace();
    GUILayout::Label(static_cast<Texture*>(warningIcon), NoOptions());
    GUILayout::FlexibleSpace();
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::BeginVertical(NoOptions());
    GUILayout::FlexibleSpace();
    GUILayout::Label(ScriptRuntime::StringNewUTF8(sentence), NoOptions());
    GUILayout::FlexibleSpace();
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
    GUILayout::FlexibleSpace();
    GUI::set_backgroundColor(kWhite);
    GUILayout::BeginHorizontal(NoOptions());
    // Button returns true only in the event in which it is clicked, so a reply is sent for a click
    // and not on each redraw.
    if (GUILayout::Button(ScriptRuntime::StringNewUTF8("Deny"), NoOptions()))
        Application::ReplyToUserAuthorizationRequest(false);
    GUILayout::FlexibleSpace();
    // The second argument is what sets this answer apart from the plain Allow below.
    if (GUILayout::Button(ScriptRuntime::StringNewUTF8("Always Allow for this Site"), NoOptions()))
        Application::ReplyToUserAuthorizationRequest(true, true);
    GUILayout::Space(5.0f);
    if (GUILayout::Button(ScriptRuntime::StringNewUTF8("Allow"), NoOptions()))
        Application::ReplyToUserAuthorizationRequest(true);
    GUILayout::EndHorizontal();
    GUILayout::FlexibleSpace();
}

SCRIPT_MEMBERS(UserAuthorizationDialog)
{
    SCRIPT_FIELD(windowRect).Private();
    SCRIPT_FIELD(warningIcon).Private();
    // The skin and the delegate are created at run time, by Start and OnGUI, and so are kept out
    // of serialization.
    SCRIPT_FIELD(m_Skin).Private().NotSerialized();
    SCRIPT_FIELD(m_Window).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnGUI);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(DoUserAuthorizationDialog);
}
}
