/*
 * Implements the helpers the toolkit's tests share: string conversion, scoped guards and the reset
 * of the event camera's class state. Each guard changes something global in its constructor and
 * undoes it in its destructor, so a test only has to keep it in scope. The guards for the screen
 * manager and script assets remember whether they made the thing, and leave alone what was there
 * before.
 */
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

#include <stdlib.h>

#include <filesystem>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Tests/Support/KitTestEnvironment.h"

namespace ToolkitTests
{
namespace
{
// Static because the hook is a plain function with no object to write to. Captures therefore share
// one list: they must not be nested, since the inner one's end would empty it and remove the hook.
std::vector<std::string> s_LogLines;

void RecordLogLine(const std::string& message, std::string&, std::string&, int, std::string&, int&, LogMode, int)
{
    s_LogLines.push_back(message);
}

// Registered during static initialisation, before the tests run; googletest takes ownership of the
// environment.
testing::Environment* const gToolkitEnvironment =
    testing::AddGlobalTestEnvironment(new KitTestEnvironment(kInterfaceToolkitAssemblyName, true));
}

ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

std::string UTF8(const ScriptString* text)
{
    // Null and empty strings both come out as "", so a comparison with "" does not tell them
    // apart.
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

ScopedScreenManager::ScopedScreenManager(int width, int height) : m_Made(GetScreenManagerPtr() == nullptr)
{
    if (m_Made)
        CreateScreenManager();
    m_Width = GetScreenState().currentWidth;
    m_Height = GetScreenState().currentHeight;
    GetScreenState().currentWidth = width;
    GetScreenState().currentHeight = height;
}

ScopedScreenManager::~ScopedScreenManager()
{
    // The size goes back while the manager still exists; a manager that was there before is kept.
    GetScreenState().currentWidth = m_Width;
    GetScreenState().currentHeight = m_Height;
    if (m_Made)
        ReleaseScreenManager();
}

ScopedScriptAsset::ScopedScriptAsset(ScriptClass* klass)
{
    if (GetScriptingManager().FindScriptForClass(klass) != nullptr)
        return;
    ScriptAsset* script = CreateScriptAssetForClass(klass);
    script->RebuildFromClass(klass);
    // Keeps the instance ID instead of a pointer, so the destructor can look the asset up and do
    // nothing if it is already gone. 0 means none was made here.
    m_Made = script->GetInstanceID();
}

ScopedScriptAsset::~ScopedScriptAsset()
{
    if (m_Made == 0)
        return;
    if (Object* script = FindObjectInMap(m_Made))
        DestroySingleObject(script);
}

ScopedLogCapture::ScopedLogCapture()
{
    s_LogLines.clear();
    SetStackTraceHook(&RecordLogLine);
}

ScopedLogCapture::~ScopedLogCapture()
{
    SetStackTraceHook(nullptr);
    s_LogLines.clear();
}

// Refers to the live list: later log lines add to it, and Clear or the end of the scope empties
// it.
const std::vector<std::string>& ScopedLogCapture::Lines() const
{
    return s_LogLines;
}

void ScopedLogCapture::Clear()
{
    s_LogLines.clear();
}

ScopedTemporaryFolder::ScopedTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "brambleton-toolkit-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so pattern holds the real path afterwards.
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    m_Path = pattern;
}

ScopedTemporaryFolder::~ScopedTemporaryFolder()
{
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing from a
    // destructor.
    std::filesystem::remove_all(m_Path, ignored);
}

// TextTest::TearDown calls this, so handlers, selections and touches left by one test do not reach
// the next. Not every starting value is null or zero: tooltips are on, the touch ID is -1 and the
// next scheme is Controller.
void ResetEventCameraClassState()
{
    UICamera::list = nullptr;
    UICamera::GetKeyDown = nullptr;
    UICamera::GetKeyUp = nullptr;
    UICamera::GetKey = nullptr;
    UICamera::GetAxis = nullptr;
    UICamera::onScreenResize = nullptr;
    UICamera::onCustomInput = nullptr;
    UICamera::showTooltips = true;
    UICamera::lastTouchPosition = {};
    UICamera::lastWorldPosition = {};
    UICamera::lastHit = {};
    UICamera::current = nullptr;
    UICamera::currentCamera = nullptr;
    UICamera::currentScheme = UICamera::ControlScheme::Mouse;
    UICamera::currentTouchID = -1;
    UICamera::currentKey = RevazErevav::KeyCode::None;
    UICamera::currentTouch = nullptr;
    UICamera::inputHasFocus = false;
    UICamera::mGenericHandler = nullptr;
    UICamera::fallThrough = nullptr;
    UICamera::onClick = nullptr;
    UICamera::onDoubleClick = nullptr;
    UICamera::onHover = nullptr;
    UICamera::onPress = nullptr;
    UICamera::onSelect = nullptr;
    UICamera::onScroll = nullptr;
    UICamera::onDrag = nullptr;
    UICamera::onDragStart = nullptr;
    UICamera::onDragOver = nullptr;
    UICamera::onDragOut = nullptr;
    UICamera::onDragEnd = nullptr;
    UICamera::onDrop = nullptr;
    UICamera::onKey = nullptr;
    UICamera::onTooltip = nullptr;
    UICamera::onMouseMove = nullptr;
    UICamera::mCurrentSelection = nullptr;
    UICamera::mNextSelection = nullptr;
    UICamera::mNextScheme = UICamera::ControlScheme::Controller;
    UICamera::mSelectionWaiting = false;
    UICamera::mSelectionCamera = nullptr;
    UICamera::mMouse = nullptr;
    UICamera::mHover = nullptr;
    UICamera::controller = nullptr;
    UICamera::mNextEvent = 0.0f;
    UICamera::mTouches = nullptr;
    UICamera::mWidth = 0;
    UICamera::mHeight = 0;
    UICamera::isDragging = false;
    UICamera::hoveredObject = nullptr;
    UICamera::mHit = {};
    UICamera::mHits = nullptr;
    UICamera::mNotifying = false;
}
}
