// Actions that change what the immediate-mode GUI draws under: its colours, skin, depth and
// matrix for the rest of the pass (and, with applyGlobally, for every later pass through the state
// labels' GUI component), whether that component runs and whether the machine's owner takes the
// layout pass; and actions that set the text, texture and colour of scene objects' GUI elements.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "ScriptEngine/IMGUI/GUISkin.h"

namespace StateWorks::StateKit::Actions
{
class EnableGUI : public FsmStateAction
{
    STATE_ACTION_CLASS(EnableGUI)
public:
    FsmBool* enableGUI;

    void Reset() override;
    void OnEnter() override;
};

class ResetGUIMatrix : public FsmStateAction
{
    STATE_ACTION_CLASS(ResetGUIMatrix)
public:
    void OnGUI() override;
};

// With applyGlobally the turned matrix is stored once a frame, not once a pass.
class RotateGUI : public FsmStateAction
{
    STATE_ACTION_CLASS(RotateGUI)
public:
    FsmFloat* angle;
    FsmFloat* pivotX;
    FsmFloat* pivotY;
    bool normalized;
    bool applyGlobally;

    void Reset() override;
    void OnGUI() override;
    void OnUpdate() override { applied = false; }

private:
    bool applied = false;
};

// A scale of exactly 0 on an axis becomes 0.0001, so the GUI matrix stays invertible.
class ScaleGUI : public FsmStateAction
{
    STATE_ACTION_CLASS(ScaleGUI)
public:
    FsmFloat* scaleX;
    FsmFloat* scaleY;
    FsmFloat* pivotX;
    FsmFloat* pivotY;
    bool normalized;
    bool applyGlobally;

    void Reset() override;
    void OnGUI() override;
    void OnUpdate() override { applied = false; }

private:
    bool applied = false;
};

// Only the alpha of the GUI colour changes.
class SetGUIAlpha : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGUIAlpha)
public:
    FsmFloat* alpha;
    FsmBool* applyGlobally;

    void Reset() override { alpha = FsmFloat::op_Implicit(1.0f); }
    void OnGUI() override;
};

class SetGUIBackgroundColor : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGUIBackgroundColor)
public:
    FsmColor* backgroundColor;
    FsmBool* applyGlobally;

    void Reset() override;
    void OnGUI() override;
};

class SetGUIColor : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGUIColor)
public:
    FsmColor* color;
    FsmBool* applyGlobally;

    void Reset() override;
    void OnGUI() override;
};

class SetGUIContentColor : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGUIContentColor)
public:
    FsmColor* contentColor;
    FsmBool* applyGlobally;

    void Reset() override;
    void OnGUI() override;
};

// The machine's GUI then runs from its own OnGUI proxy, so the depth orders it.
class SetGUIDepth : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGUIDepth)
public:
    FsmInt* depth;

    void Reset() override { depth = FsmInt::op_Implicit(0); }
    void Awake() override;
    void OnGUI() override;
};

class SetGUISkin : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGUISkin)
public:
    RevazErevav::GUISkin* skin;
    FsmBool* applyGlobally;

    void Reset() override;
    void OnGUI() override;
};

// By default turns the owner's layout pass off.
class UseGUILayout : public FsmStateAction
{
    STATE_ACTION_CLASS(UseGUILayout)
public:
    bool turnOffGUIlayout;

    void Reset() override { turnOffGUIlayout = true; }
    void OnEnter() override;
};

class SetGUIText : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGUIText)
public:
    FsmOwnerDefault* gameObject;
    FsmString* text;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetGUIText(); }

private:
    void DoSetGUIText();
};

class SetGUITexture : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGUITexture)
public:
    FsmOwnerDefault* gameObject;
    FsmTexture* texture;

    void Reset() override;
    void OnEnter() override;
};

class SetGUITextureAlpha : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGUITextureAlpha)
public:
    FsmOwnerDefault* gameObject;
    FsmFloat* alpha;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGUITextureAlpha(); }

private:
    void DoGUITextureAlpha();
};

class SetGUITextureColor : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGUITextureColor)
public:
    FsmOwnerDefault* gameObject;
    FsmColor* color;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetGUITextureColor(); }

private:
    void DoSetGUITextureColor();
};
}
