// What the touch and mouse-emulation tests share: a 320x568-point main view over a 640x1136
// screen, an input manager, an empty GUI event queue and a fresh touch table, all put back as
// they were; and fingers that tests move by hand, sent to the engine as the platform would.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

#include "Runtime/imgui/InputEventQueue.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/MouseEmulation.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/handheld/TouchInput.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"

class TouchInputTest : public testing::Test
{
protected:
    static constexpr int kScreenWidth = 640;
    static constexpr int kScreenHeight = 1136;

    TouchInputTest() : m_PreviousState(GetScreenState())
    {
        mainView.bounds = {320, 568};
        ResetScreenState();
        GetScreenState().currentWidth = kScreenWidth;
        GetScreenState().currentHeight = kScreenHeight;
        if (GetScreenManagerPtr() == nullptr)
        {
            CreateScreenManager();
            m_MadeScreenManager = true;
        }
        InitInput();
        ResetMouseEmulation();
        GetInputEventQueue().Clear();
    }
    ~TouchInputTest() override
    {
        ResetTouches();
        ResetMouseEmulation();
        GetInputEventQueue().Clear();
        if (m_MadeScreenManager)
            ReleaseScreenManager();
        GetScreenState() = m_PreviousState;
    }

    // A new finger at view point (x, y), phase Began; the test owns it until the end.
    PlatformTouch& Finger(double x, double y, double time = 0.0, const HostView* view = nullptr)
    {
        auto& touch = *m_Fingers.emplace_back(std::make_unique<PlatformTouch>());
        touch.view = view != nullptr ? view : &mainView;
        touch.windowLocation = touch.previousWindowLocation = {x + touch.view->origin.x, y + touch.view->origin.y};
        touch.timestamp = time;
        return touch;
    }
    static void MoveTo(PlatformTouch& touch, double x, double y, double time)
    {
        touch.phase = kPlatformTouchMoved;
        touch.previousWindowLocation = touch.windowLocation;
        touch.windowLocation = {x + touch.view->origin.x, y + touch.view->origin.y};
        touch.timestamp = time;
    }
    static void Lift(PlatformTouch& touch, double time)
    {
        touch.phase = kPlatformTouchEnded;
        touch.previousWindowLocation = touch.windowLocation;
        touch.timestamp = time;
    }
    // Sends the changed fingers with every finger not yet sent as ended as the event's full set.
    void Send(std::initializer_list<PlatformTouch*> changed)
    {
        PlatformTouchSet touches(changed.begin(), changed.end());
        PlatformTouchSet all;
        for (const auto& finger : m_Fingers)
        {
            if (!m_Lifted.count(finger.get()))
                all.push_back(finger.get());
        }
        SendTouches(touches, all);
        for (PlatformTouch* touch : changed)
        {
            if (touch->phase >= kPlatformTouchEnded)
                m_Lifted.insert(touch);
        }
    }
    // The frame's fingers as scripts read them.
    static std::vector<Touch> FrameTouches()
    {
        std::vector<Touch> touches(GetTouchCount());
        for (unsigned i = 0; i < touches.size(); ++i)
            EXPECT_TRUE(GetTouch(i, touches[i]));
        return touches;
    }

    HostView mainView;
    ScopedManager<InputManager> input{kInputManagerSlot};

private:
    ScreenState m_PreviousState;
    bool m_MadeScreenManager = false;
    std::vector<std::unique_ptr<PlatformTouch>> m_Fingers;
    std::set<const PlatformTouch*> m_Lifted;
};
