// InputEvent: one immediate-mode GUI event (a mouse event made from touches, a key, a
// command). The record owns its command name; copies duplicate it. The event types are the
// script-side EventType values and the modifier bits its EventModifiers.
#pragma once

#include <cstdint>

#include "Runtime/imgui/GUIStyle.h"

struct InputEvent
{
    enum Type : int32_t
    {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2,
        kMouseDrag = 3,
        kKeyDown = 4,
        kKeyUp = 5,
        kScrollWheel = 6,
        kRepaint = 7,
        kLayout = 8,
        kDragUpdated = 9,
        kDragPerform = 10,
        kIgnore = 11,
        kUsed = 12,
        kValidateCommand = 13,
        kExecuteCommand = 14,
        kDragExited = 15,
        kContextClick = 16,
    };

    enum Modifiers : uint32_t
    {
        kShift = 1,
        kControl = 2,
        kAlt = 4,
        kCommand = 8,
        kNumeric = 16,
        kCapsLock = 32,
        kFunctionKey = 64,
    };

    InputEvent() = default;
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    ~InputEvent();

    // Replaces the command name with a copy of name (none for null).
    void SetCommandName(const char* name);

    int32_t type = kIgnore;
    // GUI coordinates: y grows downwards from the top of the screen.
    Vector2f mousePosition;
    Vector2f delta;
    int32_t button = 0;
    uint32_t modifiers = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    uint16_t keyCode = 0;
    char* commandName = nullptr;
};
