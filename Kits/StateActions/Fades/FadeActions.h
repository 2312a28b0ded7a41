// Actions that draw over the screen in the GUI pass while they are active: fading a colour in or
// out over a time (their clocks run in the update, the drawing happens in OnGUI), covering the
// screen with a colour, and drawing a texture in a rectangle of the screen, normalised or in
// points. Each restores the GUI colour it tinted.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
// From the colour to transparent over time, then finished.
class CameraFadeIn : public FsmStateAction
{
    STATE_ACTION_CLASS(CameraFadeIn)
public:
    FsmColor* color;
    FsmFloat* time;
    FsmEvent* finishEvent;
    bool realTime;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnGUI() override;

private:
    float startTime = 0.0f;
    float currentTime = 0.0f;
    RevazErevav::Color colorLerp;
};

// From transparent to the colour over time, then held, sending its event in every update.
class CameraFadeOut : public FsmStateAction
{
    STATE_ACTION_CLASS(CameraFadeOut)
public:
    FsmColor* color;
    FsmFloat* time;
    FsmEvent* finishEvent;
    bool realTime;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnGUI() override;

private:
    float startTime = 0.0f;
    float currentTime = 0.0f;
    RevazErevav::Color colorLerp;
};

class DrawFullscreenColor : public FsmStateAction
{
    STATE_ACTION_CLASS(DrawFullscreenColor)
public:
    FsmColor* color;

    void Reset() override;
    void OnGUI() override;
};

// With its defaults the texture covers the whole screen (normalised 0, 0, 1, 1).
class DrawTexture : public FsmStateAction
{
    STATE_ACTION_CLASS(DrawTexture)
public:
    static constexpr int32_t StretchToFill = 0;
    static constexpr int32_t ScaleAndCrop = 1;
    static constexpr int32_t ScaleToFit = 2;

    FsmTexture* texture;
    FsmRect* screenRect;
    FsmFloat* left;
    FsmFloat* top;
    FsmFloat* width;
    FsmFloat* height;
    int32_t scaleMode;
    FsmBool* alphaBlend;
    FsmFloat* imageAspect;
    FsmBool* normalized;

    void Reset() override;
    void OnGUI() override;

private:
    RevazErevav::Rect rect;
};
}
