#include "Kits/StateActions/Fades/FadeActions.h"

#include <cmath>

#include "Kits/StateKit/ActionHelpers.h"
#include "Kits/StateKit/FsmTime.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Time.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// The colour over the whole screen through the shared white texture, the GUI colour put back.
void DrawOverScreen(SE::Color tint)
{
    const SE::Color saved = SE::GUI::get_color();
    SE::GUI::set_color(tint);
    SE::GUI::DrawTexture(SE::Rect(0.0f, 0.0f, static_cast<float>(SE::Screen::get_width()),
                                  static_cast<float>(SE::Screen::get_height())),
                         ActionHelpers::get_WhiteTexture());
    SE::GUI::set_color(saved);
}

// The clock of a fade: real time since entry, or the scaled frame times added up.
float AdvanceFade(bool realTime, float startTime, float currentTime)
{
    return realTime ? FsmTime::RealtimeSinceStartup() - startTime : currentTime + SE::Time::get_deltaTime();
}

// The length of a fade. One that is no number (a variable that became 0/0) counts as 0: the clock
// never passes NaN, so the fade would cover the screen for good and never finish or send.
float FadeSeconds(FsmFloat* time)
{
    const float seconds = ReadValue(time);
    return std::isnan(seconds) ? 0.0f : seconds;
}
} // namespace

void CameraFadeIn::Reset()
{
    color = FsmColor::op_Implicit(SE::Color(0.0f, 0.0f, 0.0f, 1.0f));
    time = FsmFloat::op_Implicit(1.0f);
    finishEvent = nullptr;
    realTime = false;
}

void CameraFadeIn::OnEnter()
{
    startTime = FsmTime::RealtimeSinceStartup();
    currentTime = 0.0f;
    colorLerp = ReadValue(color);
}

void CameraFadeIn::OnUpdate()
{
    currentTime = AdvanceFade(realTime, startTime, currentTime);
    const float seconds = FadeSeconds(time);
    colorLerp = SE::Color::Lerp(ReadValue(color), SE::Color::get_clear(), currentTime / seconds);
    if (currentTime > seconds)
    {
        if (finishEvent != nullptr)
            get_Fsm()->Event(finishEvent);
        Finish();
    }
}

void CameraFadeIn::OnGUI()
{
    DrawOverScreen(colorLerp);
}

void CameraFadeOut::Reset()
{
    color = FsmColor::op_Implicit(SE::Color(0.0f, 0.0f, 0.0f, 1.0f));
    time = FsmFloat::op_Implicit(1.0f);
    finishEvent = nullptr;
    realTime = false;
}

void CameraFadeOut::OnEnter()
{
    startTime = FsmTime::RealtimeSinceStartup();
    currentTime = 0.0f;
    colorLerp = SE::Color::get_clear();
}

void CameraFadeOut::OnUpdate()
{
    currentTime = AdvanceFade(realTime, startTime, currentTime);
    const float seconds = FadeSeconds(time);
    colorLerp = SE::Color::Lerp(SE::Color::get_clear(), ReadValue(color), currentTime / seconds);
    if (currentTime > seconds && finishEvent != nullptr)
        get_Fsm()->Event(finishEvent);
}

void CameraFadeOut::OnGUI()
{
    DrawOverScreen(colorLerp);
}

void DrawFullscreenColor::Reset()
{
    color = FsmColor::op_Implicit(SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void DrawFullscreenColor::OnGUI()
{
    DrawOverScreen(ReadValue(color));
}

void DrawTexture::Reset()
{
    texture = nullptr;
    screenRect = nullptr;
    left = FsmFloat::op_Implicit(0.0f);
    top = FsmFloat::op_Implicit(0.0f);
    width = FsmFloat::op_Implicit(1.0f);
    height = FsmFloat::op_Implicit(1.0f);
    scaleMode = StretchToFill;
    alphaBlend = FsmBool::op_Implicit(true);
    imageAspect = FsmFloat::op_Implicit(0.0f);
    normalized = FsmBool::op_Implicit(true);
}

void DrawTexture::OnGUI()
{
    auto* image = ScriptViewAs<SE::Texture>(ReadValue(texture));
    if (!SE::Object::op_Implicit(image))
        return;
    rect = screenRect == nullptr || IsNone(screenRect) ? SE::Rect(0.0f, 0.0f, 0.0f, 0.0f) : ReadValue(screenRect);
    if (!IsNone(left))
        rect.m_XMin = ReadValue(left);
    if (!IsNone(top))
        rect.m_YMin = ReadValue(top);
    if (!IsNone(width))
        rect.m_Width = ReadValue(width);
    if (!IsNone(height))
        rect.m_Height = ReadValue(height);
    if (ReadValue(normalized))
    {
        const float screenWidth = static_cast<float>(SE::Screen::get_width());
        const float screenHeight = static_cast<float>(SE::Screen::get_height());
        rect.m_XMin *= screenWidth;
        rect.m_Width *= screenWidth;
        rect.m_YMin *= screenHeight;
        rect.m_Height *= screenHeight;
    }
    SE::GUI::DrawTexture(rect, image, static_cast<SE::ScaleMode>(scaleMode), ReadValue(alphaBlend),
                         ReadValue(imageAspect));
}

SCRIPT_MEMBERS(CameraFadeIn)
{
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(realTime);
}

SCRIPT_MEMBERS(CameraFadeOut)
{
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(realTime);
}

SCRIPT_MEMBERS(DrawFullscreenColor)
{
    SCRIPT_FIELD(color);
}

SCRIPT_MEMBERS(DrawTexture)
{
    SCRIPT_FIELD(texture);
    SCRIPT_FIELD(screenRect);
    SCRIPT_FIELD(left);
    SCRIPT_FIELD(top);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(scaleMode);
    SCRIPT_FIELD(alphaBlend);
    SCRIPT_FIELD(imageAspect);
    SCRIPT_FIELD(normalized);
}
}
