// Actions that open and close the automatic layout's groups in the GUI pass: screen areas (fixed
// or following a scene object), horizontal and vertical groups, a scroll view, a centring frame,
// fixed and flexible space; and GUILayoutAction, the base giving layout actions their options,
// built once from the action's LayoutOption records. A state lists a begin, its controls and the
// matching end; none of them finishes.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/LayoutOption.h"
#include "ScriptEngine/IMGUI/GUILayoutEntries.h"

namespace StateWorks::StateKit::Actions
{
class GUILayoutAction : public FsmStateAction
{
    STATE_ACTION_CLASS(GUILayoutAction)
public:
    ScriptArrayOf<LayoutOption*>* layoutOptions;

    void Reset() override;
    // Built on first use and kept: later changes of the records' variables do not reach it.
    RevazErevav::GUILayoutOptions* get_LayoutOptions();

private:
    RevazErevav::GUILayoutOptions* options = nullptr;
};

class GUILayoutBeginArea : public FsmStateAction
{
    STATE_ACTION_CLASS(GUILayoutBeginArea)
public:
    FsmRect* screenRect;
    FsmFloat* left;
    FsmFloat* top;
    FsmFloat* width;
    FsmFloat* height;
    FsmBool* normalized;
    FsmString* style;

    void Reset() override;
    void OnGUI() override;

private:
    RevazErevav::Rect rect;
};

// An object missing, behind the camera or without a main camera opens an empty area, so the
// matching end stays paired.
class GUILayoutBeginAreaFollowObject : public FsmStateAction
{
    STATE_ACTION_CLASS(GUILayoutBeginAreaFollowObject)
public:
    FsmGameObject* gameObject;
    FsmFloat* offsetLeft;
    FsmFloat* offsetTop;
    FsmFloat* width;
    FsmFloat* height;
    FsmBool* normalized;
    // The area's text, drawn without a style.
    FsmString* style;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutBeginHorizontal : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutBeginHorizontal, GUILayoutAction)
public:
    FsmTexture* image;
    FsmString* text;
    FsmString* tooltip;
    FsmString* style;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutBeginVertical : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutBeginVertical, GUILayoutAction)
public:
    FsmTexture* image;
    FsmString* text;
    FsmString* tooltip;
    FsmString* style;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutBeginScrollView : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutBeginScrollView, GUILayoutAction)
public:
    FsmVector2* scrollPosition;
    FsmBool* horizontalScrollbar;
    FsmBool* verticalScrollbar;
    FsmBool* useCustomStyle;
    FsmString* horizontalStyle;
    FsmString* verticalStyle;
    FsmString* backgroundStyle;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutSpace : public FsmStateAction
{
    STATE_ACTION_CLASS(GUILayoutSpace)
public:
    FsmFloat* space;

    void Reset() override;
    void OnGUI() override;
};

#define GUI_LAYOUT_PLAIN_ACTION(Name)                                                                             \
    class Name : public FsmStateAction                                                                            \
    {                                                                                                             \
        STATE_ACTION_CLASS(Name)                                                                                  \
    public:                                                                                                       \
        void Reset() override {}                                                                                  \
        void OnGUI() override;                                                                                    \
    }

// A vertical group, a flexible space, a horizontal group, a flexible space, a vertical group; the
// end closes them in the mirror order, so what lies between is centred.
GUI_LAYOUT_PLAIN_ACTION(GUILayoutBeginCentered);
GUI_LAYOUT_PLAIN_ACTION(GUILayoutEndCentered);
GUI_LAYOUT_PLAIN_ACTION(GUILayoutEndArea);
GUI_LAYOUT_PLAIN_ACTION(GUILayoutEndHorizontal);
GUI_LAYOUT_PLAIN_ACTION(GUILayoutEndVertical);
GUI_LAYOUT_PLAIN_ACTION(GUILayoutEndScrollView);
GUI_LAYOUT_PLAIN_ACTION(GUILayoutFlexibleSpace);
#undef GUI_LAYOUT_PLAIN_ACTION
}
