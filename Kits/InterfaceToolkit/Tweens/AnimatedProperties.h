// AnimatedAlpha, AnimatedColor and AnimatedWidget: plain stored values (an alpha, a colour, a
// width and height) that an animation drives; each frame's late update pushes them into the widget
// (and panel) on the same object, so whatever changed them during the frame shows.
#pragma once

#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "ScriptEngine/Values/Color.h"

class AnimatedAlpha : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimatedAlpha, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "AnimatedAlpha")
public:
    AnimatedAlpha();

    float alpha;

private:
    RevazErevav::ObjectRef<UIWidget> mWidget;
    RevazErevav::ObjectRef<UIPanel> mPanel;

public:
    void OnEnable();
    void LateUpdate();
};

class AnimatedColor : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimatedColor, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "AnimatedColor")
public:
    AnimatedColor();

    RevazErevav::Color color;

private:
    RevazErevav::ObjectRef<UIWidget> mWidget;

public:
    void OnEnable();
    // Without a widget on its object it does nothing.
    void LateUpdate();
};

class AnimatedWidget : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimatedWidget, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "AnimatedWidget")
public:
    AnimatedWidget();

    float width;
    float height;

private:
    RevazErevav::ObjectRef<UIWidget> mWidget;

public:
    void OnEnable();
    // Whole units, halves away from zero; the widget raises sizes below its minimum.
    void LateUpdate();
};
