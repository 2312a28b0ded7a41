// Actions that cut between cameras, move the "MainCamera" tag, set a camera's background,
// culling mask and field of view, and convert points between the screen and the world through
// the main camera.
#pragma once

#include "Kits/StateActions/Objects/ObjectActionSupport.h"
#include "ScriptEngine/Rendering.h"

namespace StateWorks::StateKit::Actions
{
// Without a camera it logs "Missing camera!" and stays active; its exit then switches nothing.
class CutToCamera : public FsmStateAction
{
    STATE_ACTION_CLASS(CutToCamera)
public:
    RevazErevav::ObjectRef<RevazErevav::Camera> camera;
    bool makeMainCamera;
    bool cutBackOnExit;

    void Reset() override;
    void OnEnter() override;
    void OnExit() override;
    static void SwitchCamera(RevazErevav::Camera* camera1, RevazErevav::Camera* camera2);

private:
    RevazErevav::ObjectRef<RevazErevav::Camera> oldCamera;
};

class GetMainCamera : public FsmStateAction
{
    STATE_ACTION_CLASS(GetMainCamera)
public:
    FsmGameObject* storeGameObject;

    void Reset() override { storeGameObject = nullptr; }
    void OnEnter() override;
};

// Retags only: the previous main camera stays enabled, untagged.
class SetMainCamera : public FsmStateAction
{
    STATE_ACTION_CLASS(SetMainCamera)
public:
    FsmGameObject* gameObject;

    void Reset() override { gameObject = nullptr; }
    void OnEnter() override;
};

class SetBackgroundColor : public FsmStateAction
{
    STATE_ACTION_CLASS(SetBackgroundColor)
public:
    FsmOwnerDefault* gameObject;
    FsmColor* backgroundColor;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetBackgroundColor(); }

private:
    void DoSetBackgroundColor();
};

// An empty list is every layer but layer 2 (-5); inverted, every layer (-1).
class SetCameraCullingMask : public FsmStateAction
{
    STATE_ACTION_CLASS(SetCameraCullingMask)
public:
    FsmOwnerDefault* gameObject;
    ScriptArrayOf<FsmInt*>* cullingMask;
    FsmBool* invertMask;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetCameraCullingMask(); }

private:
    void DoSetCameraCullingMask();
};

class SetCameraFOV : public FsmStateAction
{
    STATE_ACTION_CLASS(SetCameraFOV)
public:
    FsmOwnerDefault* gameObject;
    FsmFloat* fieldOfView;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetCameraFOV(); }

private:
    void DoSetCameraFOV();
};

// Normalised x and y are fractions of the screen; z is the distance from the camera.
class ScreenToWorldPoint : public FsmStateAction
{
    STATE_ACTION_CLASS(ScreenToWorldPoint)
public:
    FsmVector3* screenVector;
    FsmFloat* screenX;
    FsmFloat* screenY;
    FsmFloat* screenZ;
    FsmBool* normalized;
    FsmVector3* storeWorldVector;
    FsmFloat* storeWorldX;
    FsmFloat* storeWorldY;
    FsmFloat* storeWorldZ;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoScreenToWorldPoint(); }

private:
    void DoScreenToWorldPoint();
};

class WorldToScreenPoint : public FsmStateAction
{
    STATE_ACTION_CLASS(WorldToScreenPoint)
public:
    FsmVector3* worldPosition;
    FsmFloat* worldX;
    FsmFloat* worldY;
    FsmFloat* worldZ;
    FsmVector3* storeScreenPoint;
    FsmFloat* storeScreenX;
    FsmFloat* storeScreenY;
    FsmBool* normalize;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoWorldToScreenPoint(); }

private:
    void DoWorldToScreenPoint();
};
}
