#include "Runtime/imgui/InputEvent.h"

#include <cstring>

namespace
{
char* DuplicateCommandName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const size_t size = std::strlen(name) + 1;
    char* copy = new char[size];
    std::memcpy(copy, name, size);
    return copy;
}
} // namespace

InputEvent::InputEvent(const InputEvent& other)
    : type(other.type), mousePosition(other.mousePosition), delta(other.delta), button(other.button),
      modifiers(other.modifiers), pressure(other.pressure), clickCount(other.clickCount), character(other.character),
      keyCode(other.keyCode), commandName(DuplicateCommandName(other.commandName))
{
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    // The source's name is copied before the own one is released: assigning an event to itself
    // must not read the freed name.
    char* name = DuplicateCommandName(other.commandName);
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    delete[] commandName;
    commandName = name;
    return *this;
}

InputEvent::~InputEvent()
{
    delete[] commandName;
}

void InputEvent::SetCommandName(const char* name)
{
    char* copy = DuplicateCommandName(name);
    delete[] commandName;
    commandName = copy;
}
