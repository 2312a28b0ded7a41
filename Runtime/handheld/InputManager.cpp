#include "Runtime/handheld/InputManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
constexpr uint32_t kInputFieldMetaFlags = 0x800;

int KeyOrNone(const char* name)
{
    return name ? StringToKey(name) : 0;
}

bool IsKeyCode(int key)
{
    return key >= 0 && key < kKeyCodeCount;
}

bool IsJoystickSlot(int row, int index)
{
    return row >= 0 && row < InputManager::kJoystickRowCount && index >= 0 && index < InputManager::kJoystickAxisCount;
}
}

void InputAxis::InitKeyAxis(const char* positive, const char* negative, const char* altPositive,
                            const char* altNegative)
{
    type = kKeyOrMouseButton;
    positiveButton = KeyOrNone(positive);
    negativeButton = KeyOrNone(negative);
    altPositiveButton = KeyOrNone(altPositive);
    altNegativeButton = KeyOrNone(altNegative);
    gravity = 3.0f;
    sensitivity = 3.0f;
    dead = 0.001f;
    snap = true;
}

void InputAxis::InitButton(const char* positive, const char* altPositive)
{
    type = kKeyOrMouseButton;
    positiveButton = KeyOrNone(positive);
    altPositiveButton = KeyOrNone(altPositive);
    gravity = 1000.0f;
    sensitivity = 1000.0f;
    dead = 0.001f;
    snap = false;
}

void InputAxis::InitMouseAxis(int32_t mouseAxis)
{
    type = kMouseMovement;
    axis = mouseAxis;
    gravity = 0.0f;
    dead = 0.0f;
    sensitivity = 0.1f;
}

void InputAxis::InitJoystickAxis(int32_t joystickAxis, bool inverted)
{
    type = kJoystickAxis;
    axis = joystickAxis;
    joyNum = 0;
    gravity = 0.0f;
    dead = 0.19f;
    sensitivity = 1.0f;
    snap = false;
    invert = inverted;
}

void InputAxis::ApplyGravity(float dt)
{
    if (gravity == 0.0f)
        return;
    if (value > 0.0f)
        value = std::max(value - gravity * dt, 0.0f);
    else if (value < 0.0f)
        value = std::min(value + gravity * dt, 0.0f);
}

void InputAxis::Update(const InputManager& input, float dt)
{
    // Undoes last frame's inversion, so key axes keep accumulating in their own direction.
    if (invert)
        value = -value;

    if (type == kJoystickAxis)
    {
        rawValue = input.GetJoystickAxis(joyNum, axis);
        const float v = sensitivity * rawValue;
        if (v > 1.0f)
            value = 1.0f;
        else if (v < -1.0f)
            value = -1.0f;
        else if (-dead < v && v < dead)
            value = 0.0f;
        // A dead zone of exactly 1 leaves only full tilt outside it, where the scale below would
        // be 0 / 0: full tilt reads as full, as it does for every smaller dead zone.
        else if (dead == 1.0f)
            value = v > 0.0f ? 1.0f : -1.0f;
        else if (v > 0.0f)
            value = (v - dead) / (1.0f - dead);
        else
            value = (v + dead) / (1.0f - dead);
    }
    else if (type == kMouseMovement)
    {
        const int component = axis == 0 ? 0 : axis == 1 ? 1 : axis == 3 ? 2 : 3;
        rawValue = input.m_MouseDelta[component];
        value = sensitivity * rawValue;
    }
    else if (type == kKeyOrMouseButton)
    {
        const bool positive = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
        const bool negative = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
        // Both directions held: the value stays where it is.
        rawValue = 0.0f;
        if (positive && !negative)
        {
            if (snap && value < 0.0f)
                value = 0.0f;
            else
            {
                value += dt * sensitivity;
                if (value < 0.0f)
                    value += dt * gravity;
            }
            value = std::min(value, 1.0f);
            rawValue = 1.0f;
        }
        else if (negative && !positive)
        {
            if (snap && value > 0.0f)
                value = 0.0f;
            else
            {
                value -= dt * sensitivity;
                if (value > 0.0f)
                    value -= dt * gravity;
            }
            value = std::max(value, -1.0f);
            rawValue = -1.0f;
        }
        else if (!positive && !negative)
            ApplyGravity(dt);
    }

    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}

// The key fields are stored as key names; an unknown or empty name reads as no key.
template <class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    int32_t* const keys[] = {&negativeButton, &positiveButton, &altNegativeButton, &altPositiveButton};
    const char* const keyFieldNames[] = {"negativeButton", "positiveButton", "altNegativeButton", "altPositiveButton"};
    for (int i = 0; i < 4; ++i)
    {
        std::string keyName;
        if constexpr (TransferFunction::IsWriting())
            keyName = KeyToString(*keys[i]);
        transfer.Transfer(keyName, keyFieldNames[i], kInputFieldMetaFlags);
        if constexpr (TransferFunction::IsReading())
            *keys[i] = StringToKey(keyName);
    }
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", kInputFieldMetaFlags);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    transfer.Align();
    transfer.Transfer(type, "type");
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}

InputManager::InputManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    MakeDefaultAxes();
}

void InputManager::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

void InputManager::InitializeClass()
{
    InitKeyNameTables();
}

void InputManager::CleanupClass()
{
    CleanupKeyNameTables();
}

template <class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // References: none.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Axes, "m_Axes", kInputFieldMetaFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(InputManager)

void InputManager::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    // A stored gravity, dead zone or sensitivity that is not a finite number would turn its axis
    // value into NaN for good (every step and clamp keeps it, and a paused frame's 0 x infinity is
    // NaN too): such a value takes what a new axis has.
    const InputAxis fresh;
    for (InputAxis& axis : m_Axes)
    {
        if (!std::isfinite(axis.gravity))
            axis.gravity = fresh.gravity;
        if (!std::isfinite(axis.dead))
            axis.dead = fresh.dead;
        if (!std::isfinite(axis.sensitivity))
            axis.sensitivity = fresh.sensitivity;
    }
    ResetInputAxes();
}

void InputManager::Reset()
{
    GlobalGameManager::Reset();
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

void InputManager::MakeDefaultAxes()
{
    auto add = [this](const char* name) -> InputAxis& { return m_Axes.emplace_back(name); };
    add("Horizontal").InitKeyAxis("right", "left", "d", "a");
    add("Vertical").InitKeyAxis("up", "down", "w", "s");
    add("Fire1").InitButton("left ctrl", "mouse 0");
    add("Fire2").InitButton("left alt", "mouse 1");
    add("Fire3").InitButton("left cmd", "mouse 2");
    add("Jump").InitButton("space", nullptr);
    add("Mouse X").InitMouseAxis(0);
    add("Mouse Y").InitMouseAxis(1);
    add("Mouse ScrollWheel").InitMouseAxis(2);
    add("Horizontal").InitJoystickAxis(0, false);
    add("Vertical").InitJoystickAxis(1, true);
    add("Fire1").InitButton("joystick button 0", nullptr);
    add("Fire2").InitButton("joystick button 1", nullptr);
    add("Fire3").InitButton("joystick button 2", nullptr);
    add("Jump").InitButton("joystick button 3", nullptr);
    AddSubmitCancelAxes();
}

void InputManager::AddSubmitCancelAxes()
{
    m_Axes.emplace_back("Submit").InitButton("return", "joystick button 0");
    m_Axes.emplace_back("Submit").InitButton("enter", "space");
    m_Axes.emplace_back("Cancel").InitButton("escape", "joystick button 1");
}

template <class ValueOfAxis>
float InputManager::LargestAxisValue(const std::string& name, ValueOfAxis valueOf) const
{
    float result = 0.0f;
    for (const InputAxis& axis : m_Axes)
        if (axis.m_Name == name && std::fabs(valueOf(axis)) > std::fabs(result))
            result = valueOf(axis);
    return result;
}

float InputManager::GetAxis(const std::string& name) const
{
    return LargestAxisValue(name, [](const InputAxis& axis) { return axis.value; });
}

float InputManager::GetAxisRaw(const std::string& name) const
{
    return LargestAxisValue(name, [](const InputAxis& axis) { return axis.GetValueRaw(); });
}

bool InputManager::AnyAxisKeyIn(const std::string& name, const KeySet& keys, bool keyAxesOnly) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.m_Name != name || (keyAxesOnly && axis.type != InputAxis::kKeyOrMouseButton))
            continue;
        for (int key : {axis.positiveButton, axis.negativeButton, axis.altPositiveButton, axis.altNegativeButton})
            if (IsKeyCode(key) && keys.test(key))
                return true;
    }
    return false;
}

bool InputManager::GetButton(const std::string& name) const
{
    return AnyAxisKeyIn(name, m_KeysDown | m_KeysPressedThisFrame, false);
}

bool InputManager::GetButtonDown(const std::string& name) const
{
    return AnyAxisKeyIn(name, m_KeysPressedThisFrame, true);
}

bool InputManager::GetButtonUp(const std::string& name) const
{
    return AnyAxisKeyIn(name, m_KeysReleasedThisFrame, true);
}

void InputManager::SetKeyState(int key, bool down)
{
    if (!IsKeyCode(key))
        return;
    if (down)
    {
        if (!m_KeysDown.test(key))
            m_KeysPressedThisFrame.set(key);
        m_KeysDown.set(key);
    }
    else
    {
        if (m_KeysDown.test(key))
            m_KeysReleasedThisFrame.set(key);
        m_KeysDown.reset(key);
    }
}

bool InputManager::GetKey(int key) const
{
    return IsKeyCode(key) && (m_KeysDown.test(key) || m_KeysPressedThisFrame.test(key));
}

bool InputManager::GetKeyDown(int key) const
{
    return IsKeyCode(key) && m_KeysPressedThisFrame.test(key);
}

bool InputManager::GetKeyUp(int key) const
{
    return IsKeyCode(key) && m_KeysReleasedThisFrame.test(key);
}

float InputManager::GetJoystickAxis(int row, int index) const
{
    return IsJoystickSlot(row, index) ? m_JoystickAxes[row][index] : 0.0f;
}

void InputManager::SetJoystickAxis(int row, int index, float value)
{
    if (IsJoystickSlot(row, index))
        m_JoystickAxes[row][index] = value;
}

void InputManager::ProcessInput()
{
    float* anyJoystick = m_JoystickAxes[0];
    std::fill(anyJoystick, anyJoystick + kJoystickAxisCount, 0.0f);
    for (int row = 1; row < kJoystickRowCount; ++row)
        for (int index = 0; index < kJoystickAxisCount; ++index)
            if (std::fabs(m_JoystickAxes[row][index]) > std::fabs(anyJoystick[index]))
                anyJoystick[index] = m_JoystickAxes[row][index];

    const TimeManager* time = GetTimeManagerPointer();
    const float dt = time ? time->GetDeltaTime() : 0.0f;
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, dt);
}

void InputManager::ClearFrameState()
{
    m_KeysPressedThisFrame.reset();
    m_KeysReleasedThisFrame.reset();
    std::fill(std::begin(m_MouseDelta), std::end(m_MouseDelta), 0.0f);
    m_InputString.clear();
}

void InputManager::ResetInputAxes()
{
    for (InputAxis& axis : m_Axes)
        axis.value = axis.rawValue = 0.0f;
    m_KeysDown.reset();
    m_KeysPressedThisFrame.reset();
    m_KeysReleasedThisFrame.reset();
    for (float(&row)[kJoystickAxisCount] : m_JoystickAxes)
        std::fill(std::begin(row), std::end(row), 0.0f);
    std::fill(std::begin(m_MouseDelta), std::end(m_MouseDelta), 0.0f);
}

void InputManager::ResetInputState()
{
    ResetInputAxes();
    m_InputResetRequested = false;
}

InputManager* GetInputManagerPointer()
{
    return static_cast<InputManager*>(GetManagerFromContext(kInputManagerSlot));
}

InputManager& GetInputManager()
{
    return *GetInputManagerPointer();
}
