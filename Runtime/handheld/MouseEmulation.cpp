/*
 * Turns a frame's touches into mouse key states, a mouse position and delta, and queued GUI
 * events. EmulateMouseFromTouches writes the input manager's values first and then calls
 * QueueMouseEvents, which builds its events from them, so that order matters. gMouseEmulation
 * carries the finger count, average position and button states from one call to the next; presses,
 * releases and motion are found by comparing with it.
 */
#include "Runtime/handheld/MouseEmulation.h"

#include <algorithm>
#include <limits>
#include <span>

#include "Runtime/imgui/InputEventQueue.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/TouchInput.h"

namespace
{
constexpr int kEmulatedMouseButtonCount = 3;
// Compared with a squared length, so the threshold is a motion of 0.001.
constexpr float kMinimumMouseMotion = 1e-6f;

struct MouseEmulationState
{
    unsigned previousActiveTouches = 0;
    Vector2f previousAverage;
    bool previousPressed[2] = {false, false};
};

MouseEmulationState gMouseEmulation;

InputEvent BuildMouseEvent(const InputManager& input, int type, int button)
{
    InputEvent event;
    event.type = type;
    event.button = button;
    const ScreenManager* screen = GetScreenManagerPtr();
    const float height = screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f;
    // Flips the vertical axis for the GUI: with a screen height of 600, a mouse y of 100 becomes
    // 500. Without a screen manager the height is 0 and y is only negated.
    event.mousePosition = Vector2f{input.m_MousePosition[0], height - input.m_MousePosition[1]};
    event.delta = Vector2f{input.m_MouseDelta[0], input.m_MouseDelta[1]};
    event.pressure = 1.0f;
    event.clickCount = 1;
    // The largest tap count among the first active-count fingers of the frame.
    const std::span<const Touch> touches = GetFrameTouches();
    const size_t active = std::min<size_t>(GetActiveTouchCount(), touches.size());
    for (size_t i = 0; i < active; ++i)
        event.clickCount = std::max(event.clickCount, touches[i].m_TapCount);
    return event;
}

void SendMouseButtonEvent(const InputManager& input, InputEventQueue& queue, int button, bool pressed)
{
    // The release is queued at its true position before the far-off one, so a control under the
    // pointer sees it first.
    queue.QueueEvent(BuildMouseEvent(input, pressed ? InputEvent::kMouseDown : InputEvent::kMouseUp, button));
    if (!pressed)
    {
        InputEvent away;
        away.type = InputEvent::kMouseUp;
        away.mousePosition = Vector2f{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        queue.QueueEvent(away);
    }
}

void QueueMouseEvents(const InputManager& input, bool pressed0, bool pressed1)
{
    InputEventQueue* queue = GetInputEventQueuePointer();
    if (queue == nullptr)
        return;
    MouseEmulationState& state = gMouseEmulation;
    const float* delta = input.m_MouseDelta;
    if (delta[0] * delta[0] + delta[1] * delta[1] + delta[2] * delta[2] + delta[3] * delta[3] > kMinimumMouseMotion)
    {
        int type = InputEvent::kMouseMove;
        int button = 0;
        // A drag needs the button down in this call and the previous one; on the first frame of a
        // press, motion still counts as a move. With both buttons held, button 1 is reported
        // because it is tested last.
        if (pressed0 && state.previousPressed[0])
            type = InputEvent::kMouseDrag;
        if (pressed1 && state.previousPressed[1])
        {
            type = InputEvent::kMouseDrag;
            button = 1;
        }
        queue->QueueEvent(BuildMouseEvent(input, type, button));
    }
    const bool pressed[2] = {pressed0, pressed1};
    for (int button = 0; button < 2; ++button)
    {
        // Runs after the motion test above, which needs the old button states. Only a change
        // queues an event, so a held button sends one MouseDown.
        if (pressed[button] != state.previousPressed[button])
        {
            SendMouseButtonEvent(input, *queue, button, pressed[button]);
            state.previousPressed[button] = pressed[button];
        }
    }
}
} // namespace

void EmulateMouseFromTouches()
{
    InputManager* input = GetInputManagerPointer();
    if (input == nullptr)
        return;
    MouseEmulationState& state = gMouseEmulation;

    const unsigned active = GetActiveTouchCount();
    bool pressed[kEmulatedMouseButtonCount];
    for (unsigned button = 0; button < kEmulatedMouseButtonCount; ++button)
    {
        pressed[button] = button < active;
        // The setting governs the key states only; pressed is filled either way, since the GUI
        // events below use it.
        if (!input->GetSimulateMouseWithTouches())
            continue;
        // Going from three fingers to one keeps the first key down and releases the other two. A
        // key that was not down through touches is left alone.
        if (pressed[button])
            input->SetKeyState(kFirstMouseButtonKey + static_cast<int>(button), true);
        else if (button < state.previousActiveTouches)
            input->SetKeyState(kFirstMouseButtonKey + static_cast<int>(button), false);
    }
    state.previousActiveTouches = active;

    const std::span<const Touch> touches = GetFrameTouches();
    // Without touches, position and delta are left as they are, and the division by the count is
    // never reached with 0.
    if (!touches.empty())
    {
        Vector2f sum;
        for (const Touch& touch : touches)
        {
            sum.x += touch.m_Position.x;
            sum.y += touch.m_Position.y;
        }
        const float count = static_cast<float>(touches.size());
        // Touches at (100, 200) and (300, 400) average to (200, 300); after a previous average of
        // (190, 300) the delta is (10, 0).
        const Vector2f average{sum.x / count, sum.y / count};
        input->m_MousePosition[0] = average.x;
        input->m_MousePosition[1] = average.y;
        input->m_MouseDelta[0] = average.x - state.previousAverage.x;
        input->m_MouseDelta[1] = average.y - state.previousAverage.y;
        input->m_MouseDelta[2] = 0.0f;
        input->m_MouseDelta[3] = 0.0f;
        state.previousAverage = average;
    }
    QueueMouseEvents(*input, pressed[0], pressed[1]);
}

void ResetMouseEmulation()
{
    gMouseEmulation = MouseEmulationState();
}
