// UIViewport: makes the camera of its object draw into the screen rectangle spanned by two marker
// objects as a source camera sees them, its orthographic size in proportion to that height.
// UIOrthoCamera: keeps its camera orthographic with as many of its transform's scaled units in
// view as the camera has vader rows. A UIRoot above one switches it off.
#pragma once

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

class UIViewport : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIViewport, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIViewport")
public:
    UIViewport() = default;

    RevazErevav::ObjectRef<RevazErevav::Camera> sourceCamera;
    RevazErevav::ObjectRef<RevazErevav::Transform> topLeft;
    RevazErevav::ObjectRef<RevazErevav::Transform> bottomRight;
    float fullSize = 1.0f;

private:
    RevazErevav::ObjectRef<RevazErevav::Camera> mCam;

public:
    void Start();
    void LateUpdate();
};

class UIOrthoCamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIOrthoCamera, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIOrthoCamera")
public:
    UIOrthoCamera() = default;

private:
    RevazErevav::ObjectRef<RevazErevav::Camera> mCam;
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;

public:
    void Start();
    void Update();
};
