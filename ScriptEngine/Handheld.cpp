// Members of Handheld, iPhone and TouchScreenKeyboard.
#include "ScriptEngine/Handheld.h"

#include "Platform/ScriptRuntime/InternalCalls/HandheldCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/IPhoneCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/TouchScreenKeyboardCalls.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// The by-reference form is private for scripts although the C++ class declares it public, so
// scripts go through PlayFullScreenMovie.
SCRIPT_MEMBERS(Handheld)
{
    SCRIPT_METHOD(PlayFullScreenMovie);
    SCRIPT_METHOD(INTERNAL_CALL_PlayFullScreenMovie).Private();
    SCRIPT_METHOD(Vibrate);
}

// bgColor is a by-value copy, which gives the by-reference form below a variable to bind to.
bool Handheld::PlayFullScreenMovie(ScriptString* path, Color bgColor, FullScreenMovieControlMode controlMode,
                                   FullScreenMovieScalingMode scalingMode)
{
    return INTERNAL_CALL_PlayFullScreenMovie(path, bgColor, controlMode, scalingMode);
}

bool Handheld::INTERNAL_CALL_PlayFullScreenMovie(ScriptString* path, Color& bgColor,
                                                 FullScreenMovieControlMode controlMode,
                                                 FullScreenMovieScalingMode scalingMode)
{
    // The engine call takes the colour as four floats in the order r, g, b, a, so opaque red
    // arrives as {1, 0, 0, 1}. The array lives on this stack frame, and the pointer is valid only
    // until the call returns.
    const float channels[4] = {bgColor.r, bgColor.g, bgColor.b, bgColor.a};
    return CallEngine<InternalCalls::Handheld::INTERNAL_CALL_PlayFullScreenMovie>(path, channels, controlMode,
                                                                                  scalingMode);
}

SCRIPT_MEMBERS(iPhone)
{
    SCRIPT_METHOD(get_generation);
}

void Handheld::Vibrate()
{
    CallEngine<InternalCalls::Handheld::Vibrate>();
}

iPhoneGeneration iPhone::get_generation()
{
    return CallEngine<InternalCalls::iPhone::get_generation, iPhoneGeneration>();
}

// The flags are published as the 32-bit fields they are in the record, not as bools.
SCRIPT_MEMBERS(TouchScreenKeyboard_InternalConstructorHelperArguments)
{
    SCRIPT_FIELD(keyboardType);
    SCRIPT_FIELD(autocorrection);
    SCRIPT_FIELD(multiline);
    SCRIPT_FIELD(secure);
    SCRIPT_FIELD(alert);
}

// The four Open overloads share one script name. Each alias spells out a full parameter list, so
// that the cast selects exactly one of them; a changed signature has to be changed in its alias as
// well.
SCRIPT_MEMBERS(TouchScreenKeyboard)
{
    using Open7 = TouchScreenKeyboard* (*)(ScriptString*, TouchScreenKeyboardType, bool, bool, bool, bool, ScriptString*);
    using Open6 = TouchScreenKeyboard* (*)(ScriptString*, TouchScreenKeyboardType, bool, bool, bool, bool);
    using Open5 = TouchScreenKeyboard* (*)(ScriptString*, TouchScreenKeyboardType, bool, bool, bool);
    using Open4 = TouchScreenKeyboard* (*)(ScriptString*, TouchScreenKeyboardType, bool, bool);
    SCRIPT_FIELD(m_Ptr).Private();
    builder.Method<static_cast<Open7>(&TouchScreenKeyboard::Open)>("Open");
    builder.Method<static_cast<Open6>(&TouchScreenKeyboard::Open)>("Open");
    builder.Method<static_cast<Open5>(&TouchScreenKeyboard::Open)>("Open");
    builder.Method<static_cast<Open4>(&TouchScreenKeyboard::Open)>("Open");
    SCRIPT_METHOD(Destroy);
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(set_text);
    SCRIPT_METHOD(set_hideInput);
    SCRIPT_METHOD(get_active);
    SCRIPT_METHOD(set_active);
    SCRIPT_METHOD(get_done);
    SCRIPT_METHOD(get_wasCanceled);
    SCRIPT_METHOD(get_isSupported);
    SCRIPT_METHOD(TouchScreenKeyboard_InternalConstructorHelper).Private();
}

// The finalizer is registered first: should the engine refuse the request, Destroy finds no
// record and does nothing.
TouchScreenKeyboard::TouchScreenKeyboard(ScriptString* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                         bool multiline, bool secure, bool alert, ScriptString* textPlaceholder)
{
    ScriptRuntime::RegisterFinalizer(this, &TouchScreenKeyboard::Finalize);
    // The initialisers follow the field order of the record, so reordering the fields would
    // silently swap flags. A NumberPad request (4) with autocorrection and alert on, multiline and
    // secure off, becomes {4, 1, 0, 0, 1}.
    TouchScreenKeyboard_InternalConstructorHelperArguments arguments{
        static_cast<uint32_t>(keyboardType), autocorrection ? 1u : 0u, multiline ? 1u : 0u, secure ? 1u : 0u,
        alert ? 1u : 0u};
    // This comes last because the call may raise; by then the finalizer is in place and m_Ptr
    // still holds its initial null.
    TouchScreenKeyboard_InternalConstructorHelper(arguments, text, textPlaceholder);
}

// The shorter overloads all end here, and the constructor does the work. get_isSupported is not
// consulted on the way.
TouchScreenKeyboard* TouchScreenKeyboard::Open(ScriptString* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure, bool alert,
                                               ScriptString* textPlaceholder)
{
    return ScriptNew<TouchScreenKeyboard>(text, keyboardType, autocorrection, multiline, secure, alert,
                                          textPlaceholder);
}

// Supplies the placeholder as a script string made for this call. The two shorter forms come
// through here, so this default is set in one place.
TouchScreenKeyboard* TouchScreenKeyboard::Open(ScriptString* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure, bool alert)
{
    return Open(text, keyboardType, autocorrection, multiline, secure, alert, ScriptRuntime::StringNewUTF8(""));
}

// Leaves alert off; secure is still the caller's choice.
TouchScreenKeyboard* TouchScreenKeyboard::Open(ScriptString* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure)
{
    return Open(text, keyboardType, autocorrection, multiline, secure, false);
}

// Turns off both secure and alert and goes straight to the form with six arguments.
TouchScreenKeyboard* TouchScreenKeyboard::Open(ScriptString* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline)
{
    return Open(text, keyboardType, autocorrection, multiline, false, false);
}

// Hands the engine the object itself along with the request. The arguments record is a local of
// the constructor, so the reference does not outlive the construction.
void TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper(
    TouchScreenKeyboard_InternalConstructorHelperArguments& arguments, ScriptString* text,
    ScriptString* textPlaceholder)
{
    CallEngine<InternalCalls::TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper>(
        this, arguments, text, textPlaceholder);
}

void TouchScreenKeyboard::Destroy()
{
    CallEngine<InternalCalls::TouchScreenKeyboard::Destroy>(this);
}

// Whether or not Destroy raises, nothing else is left to release.
void TouchScreenKeyboard::Finalize(ScriptObject* object)
{
    // No exception may leave the finalizer. Catching everything also means that a failure in
    // Destroy is neither reported nor logged here.
    try
    {
        static_cast<TouchScreenKeyboard*>(object)->Destroy();
    }
    catch (...)
    {
    }
}

ScriptString* TouchScreenKeyboard::get_text()
{
    return CallEngine<InternalCalls::TouchScreenKeyboard::get_text>(this);
}

void TouchScreenKeyboard::set_text(ScriptString* value)
{
    CallEngine<InternalCalls::TouchScreenKeyboard::set_text>(this, value);
}

// No object is passed, so the setting is not tied to one keyboard.
void TouchScreenKeyboard::set_hideInput(bool value)
{
    CallEngine<InternalCalls::TouchScreenKeyboard::set_hideInput>(value);
}

bool TouchScreenKeyboard::get_isSupported()
{
    // The choice is made on the platform's number, with the listed cases sharing one return: 11
    // gives true, while 12 reaches the default and gives false. A further platform with a keyboard
    // needs its own case here.
    switch (static_cast<int32_t>(Application::get_platform()))
    {
    case 8:
    case 11:
    case 21:
    case 22:
    case 23:
        return true;
    default:
        return false;
    }
}

// The state is asked of the engine at each call and not cached in the object, so two reads in a
// row may differ.
bool TouchScreenKeyboard::get_active()
{
    return CallEngine<InternalCalls::TouchScreenKeyboard::get_active>(this);
}

void TouchScreenKeyboard::set_active(bool value)
{
    CallEngine<InternalCalls::TouchScreenKeyboard::set_active>(this, value);
}

bool TouchScreenKeyboard::get_done()
{
    return CallEngine<InternalCalls::TouchScreenKeyboard::get_done>(this);
}

bool TouchScreenKeyboard::get_wasCanceled()
{
    return CallEngine<InternalCalls::TouchScreenKeyboard::get_wasCanceled>(this);
}
}
