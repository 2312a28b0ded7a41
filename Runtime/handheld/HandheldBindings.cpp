/*
 * Answers the script calls for the full-screen movie, vibration, device generation and on-screen
 * keyboard, turning script strings and colours into engine values and passing them on. The
 * keyboard functions share one piece of state, the record pointer in the script object's m_Ptr
 * field: the constructor helper fills it, Destroy clears it, and the other calls made on a
 * keyboard object go through KeyboardOf, so that an object without a record gets a default answer.
 * The tables near the end pair script calls with these functions, and GetHandheldBindingGroups
 * hands them out by script class.
 */
#include "Runtime/handheld/HandheldBindings.h"

#include <algorithm>
#include <new>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/HandheldCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/IPhoneCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/TouchScreenKeyboardCalls.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/handheld/KeyboardOnScreen.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace handheld_bindings
{
// The colour arrives by reference: four floats, r, g, b, a.
bool Handheld_INTERNAL_CALL_PlayFullScreenMovie(ScriptString* path, const float* color, int32_t controlMode,
                                                int32_t scalingMode)
{
    uint8_t bytes[4];
    ScriptColorToBytes(color, bytes);
    const std::string text = ScriptingStringToUTF8(path);
    // Without a host function the call answers true; otherwise the host's own answer is returned.
    // The path and colour pointers lead to locals, so they hold only until the host function
    // returns.
    auto play = GetDarevHostCallbacks().DarevPlayFullScreenMovie;
    return play == nullptr || play(text.c_str(), bytes, controlMode, scalingMode);
}

// The vibration system sound; the host answers for a device without a vibrator.
void Handheld_Vibrate()
{
    iphone::Vibrate();
}

int32_t iPhone_get_generation()
{
    return iphone::GetDeviceGeneration();
}

// RevazErevav.TouchScreenKeyboard: m_Ptr holds the engine's keyboard record, zero once destroyed.

KeyboardOnScreen*& KeyboardField(ScriptingObjectPtr self)
{
    // The offset is looked up once, on the first call, and kept. The result refers to the slot
    // itself, so callers can read and write it; self is not checked here and must not be null.
    static const int32_t offset = ScriptingEngineFieldOffset("TouchScreenKeyboard", "m_Ptr");
    return ScriptingFieldAt<KeyboardOnScreen*>(self, offset);
}

// A null receiver or one without a record reads as no keyboard.
KeyboardOnScreen* KeyboardOf(ScriptingObjectPtr self)
{
    return self != nullptr ? KeyboardField(self) : nullptr;
}

void TouchScreenKeyboard_InternalConstructorHelper(ScriptingObjectPtr self,
                                                   const ScriptRecords::TouchScreenKeyboardArguments& arguments,
                                                   ScriptString* text, ScriptString* textPlaceholder)
{
    // Placement new in labelled memory means that Destroy has to undo this in two steps with the
    // same label; a plain delete would not match the allocation.
    void* memory =
        AllocateWithLabel(sizeof(KeyboardOnScreen), alignof(KeyboardOnScreen), kMemDefault, 0, __FILE__, __LINE__);
    KeyboardOnScreen* keyboard = ::new (memory) KeyboardOnScreen(
        ScriptingStringToUTF8(text), static_cast<int>(arguments.keyboardType), arguments.autocorrection != 0,
        arguments.multiline != 0, arguments.secure != 0, arguments.alert != 0, ScriptingStringToUTF8(textPlaceholder));
    // Freed by Destroy or the script object's finalizer, out of the leak checker's sight.
    ScriptRuntime::MarkOwnedByCollectedObject(keyboard);
    // Whatever the slot held before is overwritten without being freed, so this belongs to an
    // object that has no record yet.
    KeyboardField(self) = keyboard;
}

// The keyboard stays on screen: only the record goes.
void TouchScreenKeyboard_Destroy(ScriptingObjectPtr self)
{
    KeyboardOnScreen* keyboard = KeyboardOf(self);
    // A second Destroy ends here, because the first one cleared the field.
    if (keyboard == nullptr)
        return;
    keyboard->~KeyboardOnScreen();
    FreeWithLabel(keyboard, kMemDefault);
    // Later calls now see no keyboard rather than a pointer to freed memory.
    KeyboardField(self) = nullptr;
}

ScriptString* TouchScreenKeyboard_get_text(ScriptingObjectPtr self)
{
    const KeyboardOnScreen* keyboard = KeyboardOf(self);
    const std::string text = keyboard != nullptr ? keyboard->GetText() : std::string();
    // A missing record gives an empty script string, not null. The length is passed along, so the
    // text need not end at its first zero byte.
    return ScriptingStringNewWithLength(text.data(), text.size());
}

void TouchScreenKeyboard_set_text(ScriptingObjectPtr self, ScriptString* text)
{
    if (KeyboardOnScreen* keyboard = KeyboardOf(self))
        keyboard->SetText(ScriptingStringToUTF8(text));
}

// Takes no receiver: the setting is made on the class, not on one keyboard record.
void TouchScreenKeyboard_set_hideInput(bool hidden)
{
    KeyboardOnScreen::SetInputHidden(hidden);
}

bool TouchScreenKeyboard_get_active(ScriptingObjectPtr self)
{
    const KeyboardOnScreen* keyboard = KeyboardOf(self);
    return keyboard != nullptr && keyboard->IsActive();
}

void TouchScreenKeyboard_set_active(ScriptingObjectPtr self, bool active)
{
    if (KeyboardOnScreen* keyboard = KeyboardOf(self))
        keyboard->SetActive(active);
}

// Stays false once the record is gone, so a script that waits for done must read it before
// destroying the keyboard.
bool TouchScreenKeyboard_get_done(ScriptingObjectPtr self)
{
    const KeyboardOnScreen* keyboard = KeyboardOf(self);
    return keyboard != nullptr && keyboard->IsDone();
}

bool TouchScreenKeyboard_get_wasCanceled(ScriptingObjectPtr self)
{
    const KeyboardOnScreen* keyboard = KeyboardOf(self);
    return keyboard != nullptr && keyboard->WasCanceled();
}

const InternalCallEntry kTouchScreenKeyboardCalls[] = {
    BindInternalCall<InternalCalls::TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper>(
        &TouchScreenKeyboard_InternalConstructorHelper),
    BindInternalCall<InternalCalls::TouchScreenKeyboard::Destroy>(&TouchScreenKeyboard_Destroy),
    BindInternalCall<InternalCalls::TouchScreenKeyboard::get_text>(&TouchScreenKeyboard_get_text),
    BindInternalCall<InternalCalls::TouchScreenKeyboard::set_text>(&TouchScreenKeyboard_set_text),
    BindInternalCall<InternalCalls::TouchScreenKeyboard::set_hideInput>(&TouchScreenKeyboard_set_hideInput),
    BindInternalCall<InternalCalls::TouchScreenKeyboard::get_active>(&TouchScreenKeyboard_get_active),
    BindInternalCall<InternalCalls::TouchScreenKeyboard::set_active>(&TouchScreenKeyboard_set_active),
    BindInternalCall<InternalCalls::TouchScreenKeyboard::get_done>(&TouchScreenKeyboard_get_done),
    BindInternalCall<InternalCalls::TouchScreenKeyboard::get_wasCanceled>(&TouchScreenKeyboard_get_wasCanceled),
};

const InternalCallEntry kHandheldCalls[] = {
    BindInternalCall<InternalCalls::Handheld::INTERNAL_CALL_PlayFullScreenMovie>(&Handheld_INTERNAL_CALL_PlayFullScreenMovie),
    BindInternalCall<InternalCalls::Handheld::Vibrate>(&Handheld_Vibrate),
};

const InternalCallEntry kIPhoneCalls[] = {
    BindInternalCall<InternalCalls::iPhone::get_generation>(&iPhone_get_generation),
};

const InternalCallGroup kHandheldBindingGroups[] = {
    {"RevazErevav.Handheld", kHandheldCalls},
    {"RevazErevav.iPhone", kIPhoneCalls},
    {"RevazErevav.TouchScreenKeyboard", kTouchScreenKeyboardCalls},
};
}

// A channel that is not a number gives 0: clamping lets NaN through, and a NaN converted to a
// byte has no defined value.
void ScriptColorToBytes(const float color[4], uint8_t bytes[4])
{
    for (int i = 0; i < 4; ++i)
    {
        // The comparison is false for negative values as well as NaN, and the cap at 1 keeps the
        // sum below at 255.5 or less, which fits a byte once cut. For example 0.5 gives 127.5 +
        // 0.5 = 128, and 2.0 is capped and gives 255.
        const float channel = color[i] > 0.0f ? std::min(color[i], 1.0f) : 0.0f;
        bytes[i] = static_cast<uint8_t>(channel * 255.0f + 0.5f);
    }
}

std::span<const InternalCallGroup> GetHandheldBindingGroups()
{
    // The span views an array with static storage, so it stays valid after the return.
    return handheld_bindings::kHandheldBindingGroups;
}
