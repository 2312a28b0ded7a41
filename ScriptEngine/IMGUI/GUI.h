// The immediate-mode controls scripts call from OnGUI, once for every GUI event: the GUI state
// every control reads (skin, tints, changed, enabled, matrix, tooltip, depth), labels, boxes and
// textures, buttons, repeat buttons, toggles and toolbars, text and password fields over the
// on-screen keyboard, sliders and scrollbars, groups, scroll views and windows. Each takes its
// control id in every event, acts on the event type its id sees and draws only in the repaint
// event.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptDateTime.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/IMGUI/GUIContent.h"
#include "ScriptEngine/IMGUI/GUIStyle.h"
#include "ScriptEngine/IMGUI/GUIUtility.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/SystemClock.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Rect.h"

namespace RevazErevav
{
class GUISkin;
class TextEditor;

enum class ScaleMode : int32_t
{
    StretchToFill = 0,
    ScaleAndCrop = 1,
    ScaleToFit = 2,
};
}

SCRIPT_ENUM(RevazErevav::ScaleMode, kEngineAssemblyName, "RevazErevav", "ScaleMode");

namespace RevazErevav
{
// The clock the repeat timing of sliders and scroll buttons reads (SystemClock.now); tests put
// their own in.
class GUIClock
{
public:
    using Now = System::DateTime (*)();
    static System::DateTime Read() { return s_Now != nullptr ? s_Now() : SystemClock::get_now(); }
    static System::DateTime Later(System::DateTime time, int32_t milliseconds);
    static bool Before(System::DateTime a, System::DateTime b) { return a.get_Ticks() < b.get_Ticks(); }
    // Null restores the system clock.
    static void Replace(Now now) { s_Now = now; }

private:
    static inline Now s_Now = nullptr;
};

// The state object of a scroll view's control id.
class ScrollViewState : public ScriptObject
{
    SCRIPT_CLASS(ScrollViewState, ScriptObject, kEngineAssemblyName, "RevazErevav", "ScrollViewState")
public:
    Rect position;
    // x and y of the view; width and height of its visible part.
    Rect visibleRect;
    Rect viewRect;
    Vector2 scrollPosition;
    // The wheel changed scrollPosition: the next BeginScrollView of this id takes it.
    bool apply;
};

class GUI : public ScriptObject
{
    SCRIPT_CLASS(GUI, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUI")
public:
    // A window's contents, called with the window's id.
    class WindowFunction : public ScriptDelegateOf<void(int32_t)>
    {
        SCRIPT_CLASS(WindowFunction, System::MulticastDelegate, kEngineAssemblyName, "RevazErevav", "GUI/WindowFunction")
    };

    static GUISkin* get_skin();
    // The skin property as a control reads its default style from it: the OnGUI check, then no
    // skin at all (no default skin exists) raises the null-reference error instead of reading
    // through null.
    static GUISkin* CheckedSkin();
    static void set_skin(GUISkin* value);
    static Color get_color();
    static void set_color(Color value);
    static Color get_backgroundColor();
    static void set_backgroundColor(Color value);
    static Color get_contentColor();
    static void set_contentColor(Color value);
    static bool get_changed();
    static void set_changed(bool value);
    static bool get_enabled();
    static Matrix4x4 get_matrix();
    static void set_matrix(Matrix4x4 value);
    static ScriptString* get_tooltip();
    static void set_tooltip(ScriptString* value);
    static void set_depth(int32_t value);
    static Material* get_blendMaterial();
    static Material* get_blitMaterial();
    static System::DateTime get_nextScrollStepTime() { return s_NextScrollStepTime; }
    static void set_nextScrollStepTime(System::DateTime value) { s_NextScrollStepTime = value; }
    static int32_t get_scrollTroughSide() { return s_ScrollTroughSide; }
    static void set_scrollTroughSide(int32_t value) { s_ScrollTroughSide = value; }
    static bool get_usePageScrollbars();
    static void InternalRepaintEditorWindow();

    // Labels, boxes and textures.
    static void Label(Rect position, GUIContent* content);
    static void Label(Rect position, ScriptString* text, GUIStyle* style);
    static void Label(Rect position, GUIContent* content, GUIStyle* style);
    static void DoLabel(Rect position, GUIContent* content, GUIStyle* style);
    static void Box(Rect position, GUIContent* content);
    static void Box(Rect position, GUIContent* content, GUIStyle* style);
    static void DrawTexture(Rect position, Texture* image);
    static void DrawTexture(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend, float imageAspect);
    // The screen and source rectangles DrawTexture uses; false when the mode draws nothing.
    static bool CalculateScaledTextureRects(Rect position, ScaleMode scaleMode, float imageAspect, Rect& screenRect,
                                            Rect& sourceRect);

    // Buttons, toggles and toolbars.
    static bool Button(Rect position, ScriptString* text);
    static bool Button(Rect position, GUIContent* content, GUIStyle* style);
    static bool DoButton(Rect position, GUIContent* content, GUIStyle* style);
    static bool RepeatButton(Rect position, GUIContent* content, GUIStyle* style);
    static bool DoRepeatButton(Rect position, GUIContent* content, GUIStyle* style, FocusType focusType);
    static bool Toggle(Rect position, bool value, GUIContent* content, GUIStyle* style);
    static bool DoToggle(Rect position, int32_t id, bool value, GUIContent* content, GUIStyle* style);
    static int32_t Toolbar(Rect position, int32_t selected, ScriptArrayOf<GUIContent*>* contents, GUIStyle* style);
    static void FindStyles(GUIStyle*& style, GUIStyle*& firstStyle, GUIStyle*& midStyle, GUIStyle*& lastStyle,
                           ScriptString* first, ScriptString* mid, ScriptString* last);
    static int32_t DoButtonGrid(Rect position, int32_t selected, ScriptArrayOf<GUIContent*>* contents, int32_t xCount,
                                GUIStyle* style, GUIStyle* firstStyle, GUIStyle* midStyle, GUIStyle* lastStyle);
    static int32_t CalcTotalHorizSpacing(int32_t xCount, GUIStyle* style, GUIStyle* firstStyle, GUIStyle* midStyle,
                                         GUIStyle* lastStyle);
    static ScriptArrayOf<Rect>* CalcMouseRects(Rect position, int32_t count, int32_t xCount, float elemWidth,
                                               float elemHeight, GUIStyle* style, GUIStyle* firstStyle,
                                               GUIStyle* midStyle, GUIStyle* lastStyle);
    static int32_t GetButtonGridMouseSelection(ScriptArrayOf<Rect>* buttonRects, Vector2 mousePos, bool findNearest);

    // Text and password fields.
    static ScriptString* TextField(Rect position, ScriptString* text);
    static ScriptString* PasswordField(Rect position, ScriptString* password, char16_t maskChar, int32_t maxLength,
                                       GUIStyle* style);
    static ScriptString* PasswordFieldGetStrToShow(ScriptString* password, char16_t maskChar);
    static void DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                            GUIStyle* style, ScriptString* secureText, char16_t maskChar);
    static void HandleTextFieldEventForTouchscreen(Rect position, int32_t id, GUIContent* content, bool multiline,
                                                   int32_t maxLength, GUIStyle* style, ScriptString* secureText,
                                                   char16_t maskChar, TextEditor* editor);

    // Sliders and scrollbars.
    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle* slider,
                                  GUIStyle* thumb);
    static float VerticalSlider(Rect position, float value, float topValue, float bottomValue, GUIStyle* slider,
                                GUIStyle* thumb);
    static float Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider,
                        GUIStyle* thumb, bool horiz, int32_t id);
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                                     GUIStyle* style);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                                   GUIStyle* style);
    static float Scroller(Rect position, float value, float size, float leftValue, float rightValue,
                          GUIStyle* slider, GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horiz);
    static bool ScrollerRepeatButton(int32_t scrollerID, Rect rect, GUIStyle* style);

    // Groups, scroll views and windows: each Begin pushes one clip that its End pops.
    static void BeginGroup(Rect position, GUIContent* content, GUIStyle* style);
    static void EndGroup();
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                   bool alwaysShowVertical, GUIStyle* horizontalScrollbar,
                                   GUIStyle* verticalScrollbar, GUIStyle* background);
    static void EndScrollView(bool handleScrollWheel);
    static Rect Window(int32_t id, Rect clientRect, WindowFunction* func, ScriptString* text);
    static Rect Window(int32_t id, Rect clientRect, WindowFunction* func, GUIContent* title, GUIStyle* style);
    static Rect DoWindow(int32_t id, Rect clientRect, WindowFunction* func, GUIContent* title, GUIStyle* style,
                         GUISkin* skin, bool forceRectOnLayout);
    // Called by the engine for every window and event, found by its name.
    static void CallWindowDelegate(WindowFunction* func, int32_t id, GUISkin* _skin, int32_t forceRect, float width,
                                   float height, GUIStyle* style);

    static inline float scrollStepSize = 10.0f;
    static inline int32_t scrollControlID = 0;
    static inline int32_t hotTextField = -1;
    static inline GUISkin* s_Skin = nullptr;
    static inline int32_t boxHash = 0;
    static inline int32_t repeatButtonHash = 0;
    static inline int32_t toggleHash = 0;
    static inline int32_t buttonGridHash = 0;
    static inline int32_t sliderHash = 0;
    static inline int32_t beginGroupHash = 0;
    static inline int32_t scrollviewHash = 0;
    static inline System::DateTime s_NextScrollStepTime{};
    static inline int32_t s_ScrollTroughSide = 0;
    // The states of the open scroll views, innermost on top.
    static inline ScriptObject* s_ScrollViewStates = nullptr;

    // The class initialiser's work: the hint hashes and the first step time, once.
    static void EnsureInitialized();

private:
    static GUISkin* SkinOrThrow();
};
}
