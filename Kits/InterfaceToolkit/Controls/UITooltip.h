// UITooltip: the scene's one tooltip window, a label with an optional background sprite. Shown
// with a text it fades in next to the pointer on real time (optionally shrinking from 1.5 times
// its size while sliding into place), kept on screen, and it fades out when hidden or when the
// event camera's hovered object changes. Reached through the static Show and Hide.
#pragma once

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Values/Vectors.h"

class UITooltip : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UITooltip, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UITooltip")
public:
    UITooltip() = default;

protected:
    static inline RevazErevav::ObjectRef<UITooltip> mInstance;

public:
    // Found at Start when not set: the camera drawing the tooltip's layer.
    RevazErevav::ObjectRef<RevazErevav::Camera> uiCamera;
    RevazErevav::ObjectRef<UILabel> text;
    RevazErevav::ObjectRef<UISprite> background;
    // Fade speed per second of real time.
    float appearSpeed = 10.0f;
    bool scalingTransitions = true;

protected:
    RevazErevav::ObjectRef<RevazErevav::GameObject> mHover;
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    float mTarget = 0.0f;
    float mCurrent = 0.0f;
    RevazErevav::Vector3 mPos{};
    RevazErevav::Vector3 mSize{};
    ScriptArrayOf<UIWidget*>* mWidgets = nullptr;

public:
    static bool get_isVisible() { return mInstance && mInstance->mTarget == 1.0f; }
    static void Show(ScriptString* tooltipText);
    // The older name of Show.
    static void ShowText(ScriptString* tooltipText) { Show(tooltipText); }
    static void Hide();

    void Awake() { mInstance = this; }
    void OnDestroy() { mInstance = nullptr; }
    virtual void Start();
    virtual void Update();

protected:
    virtual void SetAlpha(float val);
    virtual void SetText(ScriptString* tooltipText);
};
