// The automatic-layout controls: each is the GUI control of the same name with its rectangle
// from the layout (recorded in the layout event, replayed in the others), plus horizontal and
// vertical groups, fixed and flexible spaces, areas, scroll views, automatic-layout windows and
// the layout option factories. Styles not given are the current skin's.
#pragma once

#include <cstdint>

#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUILayoutEntries.h"

namespace RevazErevav
{
// Functions here are static, so a call has no object to carry its rectangle from one event to the
// next. Rectangles are matched to controls by call order: the calling code must issue the same
// controls in the same order in each event that follows the layout one, because
// GUILayoutGroup::GetNext raises an ArgumentException once more entries are asked for than were
// recorded.
class GUILayout : public ScriptObject
{
    SCRIPT_CLASS(GUILayout, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUILayout")
public:
    // GUILayoutEntry::ApplyOptions takes a null array as no options, but a null element inside an
    // array raises the null-reference error. Options apply in array order, so of two with the same
    // kind the later one wins.
    static void Label(Texture* image, GUILayoutOptions* options);
    static void Label(ScriptString* text, GUILayoutOptions* options);
    static void Label(GUIContent* content, GUILayoutOptions* options);
    static void Label(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static void DoLabel(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static void Box(GUIContent* content, GUILayoutOptions* options);
    static void Box(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static void DoBox(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static bool Button(ScriptString* text, GUILayoutOptions* options);
    static bool Button(GUIContent* content, GUILayoutOptions* options);
    static bool Button(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static bool DoButton(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static bool RepeatButton(GUIContent* content, GUILayoutOptions* options);
    static bool RepeatButton(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static bool DoRepeatButton(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    // The caller owns the state: the returned value has to be stored and passed back in on the
    // next call, or a click has no lasting effect. The sliders and text fields work the same way.
    static bool Toggle(bool value, GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static bool DoToggle(bool value, GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static float HorizontalSlider(float value, float leftValue, float rightValue, GUILayoutOptions* options);
    static float DoHorizontalSlider(float value, float leftValue, float rightValue, GUIStyle* slider, GUIStyle* thumb,
                                    GUILayoutOptions* options);
    static float VerticalSlider(float value, float leftValue, float rightValue, GUILayoutOptions* options);
    static float DoVerticalSlider(float value, float leftValue, float rightValue, GUIStyle* slider, GUIStyle* thumb,
                                  GUILayoutOptions* options);

    static ScriptString* TextField(ScriptString* text, GUILayoutOptions* options);
    static ScriptString* TextField(ScriptString* text, GUIStyle* style, GUILayoutOptions* options);
    // A multi-line field.
    static ScriptString* TextField(ScriptString* text, int32_t maxLength, GUIStyle* style, GUILayoutOptions* options);
    static ScriptString* DoTextField(ScriptString* text, int32_t maxLength, bool multiline, GUIStyle* style,
                                     GUILayoutOptions* options);
    static ScriptString* PasswordField(ScriptString* password, char16_t maskChar, GUIStyle* style,
                                       GUILayoutOptions* options);
    // Measured with the skin's text field style, whatever style it draws with.
    static ScriptString* PasswordField(ScriptString* password, char16_t maskChar, int32_t maxLength, GUIStyle* style,
                                       GUILayoutOptions* options);

    static int32_t Toolbar(int32_t selected, ScriptArrayOf<GUIContent*>* contents, GUIStyle* style,
                           GUILayoutOptions* options);
    // Along a group, a space adds its own size but no margin and no group spacing to the measured
    // total, and the margins of the controls on either side still collapse across it.
    static void Space(float size);
    // Leftover room along a group is shared by stretch weight: with 60 units left and weights of 1
    // and 2, the entries grow by 20 and 40.
    static void FlexibleSpace();
    // Groups nest, so each begin needs its matching end, and the ends come in the reverse order of
    // the begins.
    static void BeginHorizontal(GUILayoutOptions* options);
    static void BeginHorizontal(GUIStyle* style, GUILayoutOptions* options);
    static void BeginHorizontal(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static void EndHorizontal();
    static void BeginVertical(GUILayoutOptions* options);
    static void BeginVertical(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static void EndVertical();
    // The caller fixes the rectangle here, which is why the area overloads take no layout options.
    static void BeginArea(Rect screenRect);
    static void BeginArea(Rect screenRect, ScriptString* text);
    static void BeginArea(Rect screenRect, GUIContent* content, GUIStyle* style);
    static void EndArea();
    // Returns the new scroll position, which the caller must keep and pass back next time for the
    // view to stay scrolled.
    static Vector2 BeginScrollView(Vector2 scrollPosition, GUILayoutOptions* options);
    static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   GUILayoutOptions* options);
    static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar, GUIStyle* background,
                                   GUILayoutOptions* options);
    static void EndScrollView();
    static void EndScrollView(bool handleScrollWheel);
    static Rect Window(int32_t id, Rect screenRect, GUI::WindowFunction* func, ScriptString* text,
                       GUILayoutOptions* options);
    static Rect DoWindow(int32_t id, Rect screenRect, GUI::WindowFunction* func, GUIContent* content, GUIStyle* style,
                         GUILayoutOptions* options);

    // A fixed-width option sets the minimum and the maximum together and clears the stretch
    // weight, so the entry neither grows nor shrinks.
    static GUILayoutOption* Width(float width);
    static GUILayoutOption* Height(float height);
    // The two limits push each other: on an entry still at 0 to 0, a minimum of 120 gives 120 to
    // 120, and a later maximum of 60 gives 60 to 60. A maximum also clears the stretch weight,
    // while a minimum leaves it.
    static GUILayoutOption* MinWidth(float minWidth);
    static GUILayoutOption* MaxWidth(float maxWidth);
    static GUILayoutOption* MinHeight(float minHeight);
    static GUILayoutOption* MaxHeight(float maxHeight);
    // ApplyOptions reads the stretch kinds through IntValue, so the option must carry an integer;
    // one built from a float raises the invalid-cast error.
    static GUILayoutOption* ExpandWidth(bool expand);
    static GUILayoutOption* ExpandHeight(bool expand);
};
}
