// Actions that draw the immediate-mode GUI's controls at screen rectangles while their state is
// active (boxes, labels, buttons, sliders, the tooltip), once per GUI event, over two bases:
// GUIAction works the rectangle out of a rectangle variable, four single overrides and a
// normalised flag, GUIContentAction adds the content and a style name. GUIElementHitTest tests a
// scene object's screen-space GUI element at a screen point.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "ScriptEngine/GUIElements.h"
#include "ScriptEngine/IMGUI/GUIContent.h"
#include "ScriptEngine/Rendering.h"

namespace StateWorks::StateKit::Actions
{
class GUIAction : public FsmStateAction
{
    STATE_ACTION_CLASS(GUIAction)
public:
    FsmRect* screenRect;
    FsmFloat* left;
    FsmFloat* top;
    FsmFloat* width;
    FsmFloat* height;
    FsmBool* normalized;

    void Reset() override;
    void OnGUI() override;

protected:
    RevazErevav::Rect rect;
};

class GUIContentAction : public GUIAction
{
    STATE_ACTION_CLASS_OF(GUIContentAction, GUIAction)
public:
    FsmTexture* image;
    FsmString* text;
    FsmString* tooltip;
    FsmString* style;

    void Reset() override;
    void OnGUI() override;

protected:
    RevazErevav::GUIContent* content = nullptr;
};

// Without a style name, the skin's own box (and label) style.
class GUIBox : public GUIContentAction
{
    STATE_ACTION_CLASS_OF(GUIBox, GUIContentAction)
public:
    void OnGUI() override;
};

class GUILabel : public GUIContentAction
{
    STATE_ACTION_CLASS_OF(GUILabel, GUIContentAction)
public:
    void OnGUI() override;
};

// storeButtonState is true only in the GUI pass of the click.
class GUIButton : public GUIContentAction
{
    STATE_ACTION_CLASS_OF(GUIButton, GUIContentAction)
public:
    FsmEvent* sendEvent;
    FsmBool* storeButtonState;

    void Reset() override;
    void OnGUI() override;
};

// Without a variable, nothing is drawn.
class GUIHorizontalSlider : public GUIAction
{
    STATE_ACTION_CLASS_OF(GUIHorizontalSlider, GUIAction)
public:
    FsmFloat* floatVariable;
    FsmFloat* leftValue;
    FsmFloat* rightValue;
    FsmString* sliderStyle;
    FsmString* thumbStyle;

    void Reset() override;
    void OnGUI() override;
};

class GUIVerticalSlider : public GUIAction
{
    STATE_ACTION_CLASS_OF(GUIVerticalSlider, GUIAction)
public:
    FsmFloat* floatVariable;
    FsmFloat* topValue;
    FsmFloat* bottomValue;
    FsmString* sliderStyle;
    FsmString* thumbStyle;

    void Reset() override;
    void OnGUI() override;
};

class GUITooltip : public FsmStateAction
{
    STATE_ACTION_CLASS(GUITooltip)
public:
    FsmString* storeTooltip;

    void Reset() override { storeTooltip = nullptr; }
    void OnGUI() override;
};

// A target without a GUI texture or text finishes at once.
class GUIElementHitTest : public FsmStateAction
{
    STATE_ACTION_CLASS(GUIElementHitTest)
public:
    FsmOwnerDefault* gameObject;
    RevazErevav::Camera* camera;
    FsmVector3* screenPoint;
    FsmFloat* screenX;
    FsmFloat* screenY;
    FsmBool* normalized;
    FsmEvent* hitEvent;
    FsmBool* storeResult;
    FsmBool* everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoHitTest(); }

private:
    void DoHitTest();

    RevazErevav::GUIElement* guiElement = nullptr;
    RevazErevav::GameObject* gameObjectCached = nullptr;
};
}
