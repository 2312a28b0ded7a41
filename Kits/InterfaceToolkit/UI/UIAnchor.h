// UIAnchor and UIStretch: the older layout components. UIAnchor moves its object to a side, a
// corner or the centre of a reference rectangle (a container widget's bounds, a panel's clip region
// or the screen, the widgets below a container, or the vader rectangle of a camera) plus offsets;
// UIStretch sizes the sprite, widget, panel clip region or scale of its object to that rectangle. Each runs once and disables itself unless asked to run every frame, and runs
// once more when told the screen size changed.
#pragma once

#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Values/Rect.h"

class UIAnchor : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIAnchor, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIAnchor")
public:
    enum class Side : int32_t
    {
        BottomLeft = 0,
        Left = 1,
        TopLeft = 2,
        Top = 3,
        TopRight = 4,
        Right = 5,
        BottomRight = 6,
        Bottom = 7,
        Center = 8,
    };

    UIAnchor();

    RevazErevav::ObjectRef<RevazErevav::Camera> uiCamera;
    RevazErevav::ObjectRef<RevazErevav::GameObject> container;
    Side side;
    bool runOnlyOnce;
    RevazErevav::Vector2 relativeOffset;
    RevazErevav::Vector2 vaderOffset;

private:
    RevazErevav::ObjectRef<UIWidget> widgetContainer;
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    RevazErevav::ObjectRef<RevazErevav::Animation> mAnim;
    RevazErevav::Rect mRect;
    RevazErevav::ObjectRef<UIRoot> mRoot;
    bool mStarted;

public:
    // Awake joins the event camera's screen-resize handlers, OnDestroy leaves them.
    void Awake();
    void OnDestroy();
    // Runs once more after the first positioning, even while disabled.
    void ScreenSizeChanged();
    void Start();
    void Update();
};
SCRIPT_ENUM(UIAnchor::Side, kInterfaceToolkitAssemblyName, "", "UIAnchor/Side");

class UIStretch : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIStretch, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIStretch")
public:
    enum class Style : int32_t
    {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        Both = 3,
        BasedOnHeight = 4,
        FillKeepingRatio = 5,
        FitInternalKeepingRatio = 6,
    };

    UIStretch();

    RevazErevav::ObjectRef<RevazErevav::Camera> uiCamera;
    RevazErevav::ObjectRef<RevazErevav::GameObject> container;
    Style style;
    bool runOnlyOnce;
    RevazErevav::Vector2 relativeSize;
    RevazErevav::Vector2 initialSize;
    RevazErevav::Vector2 borderPadding;

private:
    RevazErevav::ObjectRef<UIWidget> widgetContainer;
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    RevazErevav::ObjectRef<UIWidget> mWidget;
    RevazErevav::ObjectRef<UISprite> mSprite;
    RevazErevav::ObjectRef<UIPanel> mPanel;
    RevazErevav::ObjectRef<UIRoot> mRoot;
    RevazErevav::ObjectRef<RevazErevav::Animation> mAnim;
    RevazErevav::Rect mRect;
    bool mStarted;

public:
    void Awake();
    void OnDestroy();
    void ScreenSizeChanged();
    void Start();
    void Update();
};
SCRIPT_ENUM(UIStretch::Style, kInterfaceToolkitAssemblyName, "", "UIStretch/Style");
