/*
 * Holds the bodies of several independent developer helpers, each started by an engine message or
 * a state machine. The contact logger sends its trigger and collision messages through one
 * formatter, so their log lines share a layout. The window test carries the last frame's size from
 * Start through each Update and compares it with the current one to see which side moved. The
 * registrations at the end make the members known to the script runtime.
 */
#include "Game/Diagnostics/Diagnostics.h"

#include <cmath>

#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Gizmos.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
void DebugStopwatchReportAction::OnEnter()
{
    DebugStopwatch::Report();
    Finish();
}

void FrameRateDisplay::Awake()
{
    // Destroying the game object, not just the component, takes its child objects away too.
    if (!RevazErevav::Debug::get_isDebugBuild())
        Destroy(get_gameObject());
}

void ShowOverscanBoundary::OnDrawGizmosSelected()
{
    using RevazErevav::Vector3;
    auto* camera = GetComponent<RevazErevav::Camera>();
    // The size of a perspective camera's view depends on depth, so there is no single rectangle to
    // outline.
    if (camera == nullptr || !camera->get_orthographic())
        return;
    // Viewport (0, 0) is the lower left corner of the view and (1, 1) the upper right.
    const Vector3 low = camera->ViewportToWorldPoint(Vector3(0.0f, 0.0f, 0.0f));
    const Vector3 high = camera->ViewportToWorldPoint(Vector3(1.0f, 1.0f, 0.0f));
    const float centreX = (low.x + high.x) * 0.5f;
    const float centreY = (low.y + high.y) * 0.5f;
    // A view 20 units wide gives 20 × 0.85 × 0.5 = 8.5 units on either side of the centre.
    const float halfWidth = (high.x - low.x) * 0.85f * 0.5f;
    const float halfHeight = (high.y - low.y) * 0.85f * 0.5f;
    // The corners go round the rectangle from the lower left. The order matters because each is
    // joined to the next; any other order could draw diagonals. All four share one z, so the
    // outline lies flat in the xy plane.
    const Vector3 corners[] = {
        Vector3(centreX - halfWidth, centreY - halfHeight, low.z),
        Vector3(centreX + halfWidth, centreY - halfHeight, low.z),
        Vector3(centreX + halfWidth, centreY + halfHeight, low.z),
        Vector3(centreX - halfWidth, centreY + halfHeight, low.z),
    };
    RevazErevav::Gizmos::set_color(RevazErevav::Color::get_yellow());
    // The remainder closes the outline: for i = 3, (3 + 1) % 4 = 0 joins the last corner to the
    // first.
    for (int i = 0; i < 4; ++i)
        RevazErevav::Gizmos::DrawLine(corners[i], corners[(i + 1) % 4]);
}

// The callers' texts carry their own spaces at both ends, so the time, the message and the
// object's name are joined without separators.
void FunctionOrderTest::LogCall(const char* what)
{
    Framework::LogInfo(ScriptRuntime::FormatFloat(RevazErevav::Time::get_realtimeSinceStartup(), "") + what +
                       Framework::Utf8(get_gameObject()->get_name()));
}
}

// The message ends in an open bracket that is closed after the other object's name. At step 120, a
// Ball entering a Wall trigger logs "120 Ball.OnTriggerEnter(Wall), that is layers " and then the
// two layer names, its own first.
void DisplayContacts::LogContact(const char* message, ScriptString* otherName, int32_t otherLayer)
{
    Framework::LogInfo(std::to_string(Corvane::Speck::GameTime::get_fixedFrameCount()) + " " +
                       Framework::Utf8(get_gameObject()->get_name()) + message + Framework::Utf8(otherName) +
                       "), that is layers " +
                       Framework::Utf8(RevazErevav::LayerMask::LayerToName(get_gameObject()->get_layer())) + " and " +
                       Framework::Utf8(RevazErevav::LayerMask::LayerToName(otherLayer)));
}

void DisplayContacts::LogTrigger(const char* message, RevazErevav::Collider* other)
{
    LogContact(message, other->get_name(), other->get_gameObject()->get_layer());
}

// The name comes from the collider that was hit, the layer from the collision's game object.
void DisplayContacts::LogCollision(const char* message, RevazErevav::Collision* collision)
{
    LogContact(message, collision->get_collider()->get_name(), collision->get_gameObject()->get_layer());
}

void DisplayContacts::OnCollisionStay(RevazErevav::Collision* collision)
{
    LogCollision(".OnCollisionStay(", collision);
    // With no contact array the message is still logged and only the crosses are left out. Each
    // stay message draws the crosses afresh, so a life of 0.1 seconds is enough for them to follow
    // the contact.
    if (ScriptArrayOf<RevazErevav::ContactPoint>* contacts = collision->get_contacts())
        for (const RevazErevav::ContactPoint& contact : *contacts)
            DrawPoint(contact.get_point(), 0.1f);
}

void DisplayContacts::DrawPoint(RevazErevav::Vector3 position, float duration)
{
    using RevazErevav::Vector3;
    const RevazErevav::Color red = RevazErevav::Color::get_red();
    // One line along x and one along y, both at the point's own z: a point at x = 2 gets a line
    // from 1.9 to 2.1.
    RevazErevav::Debug::DrawLine(Vector3(position.x - 0.1f, position.y, position.z),
                                 Vector3(position.x + 0.1f, position.y, position.z), red, duration);
    RevazErevav::Debug::DrawLine(Vector3(position.x, position.y + 0.1f, position.z),
                                 Vector3(position.x, position.y - 0.1f, position.z), red, duration);
}

namespace Corvane::Speck::Tests
{
void FullScreenWindowedTest::Awake()
{
    // The object survives scene loads, so the test and its remembered size carry on in the next
    // scene.
    DontDestroyOnLoad(get_gameObject());
}

void FullScreenWindowedTest::Start()
{
    // Without these starting values the first Update would compare with 0 × 0 and take the opening
    // size for a resize.
    m_widthLastFrame = RevazErevav::Screen::get_width();
    m_heightLastFrame = RevazErevav::Screen::get_height();
}

std::optional<std::pair<int32_t, int32_t>> FullScreenWindowedTest::KeepSixteenByNine(int32_t lastWidth,
                                                                                     int32_t lastHeight, int32_t width,
                                                                                     int32_t height)
{
    // Only the height moved, so the width follows it: from 1280 × 720 to a height of 900 gives 900
    // / 9 × 16 = 1600.
    if (width == lastWidth && height != lastHeight)
        return std::pair<int32_t, int32_t>{
            static_cast<int32_t>(std::floor(static_cast<float>(height) / 9.0f * 16.0f)), height};
    // The width moved, alone or with the height, and it decides: 1600 × 0.0625 × 9 = 900, where
    // 0.0625 is 1/16.
    if (width != lastWidth)
        return std::pair<int32_t, int32_t>{
            width, static_cast<int32_t>(std::round(static_cast<float>(width) * 0.0625f * 9.0f))};
    return std::nullopt;
}

void FullScreenWindowedTest::Update()
{
    using RevazErevav::Screen;
    // Reacts to the key going down, so holding it does not toggle again.
    if (RevazErevav::Input::GetKeyDownInt(292))
    {
        Framework::LogInfo(std::to_string(RevazErevav::Time::get_frameCount()) +
                           " Attempting to toggle full screen and windowed mode.");
        Screen::set_fullScreen(!Screen::get_fullScreen());
    }
    const int32_t width = Screen::get_width();
    const int32_t height = Screen::get_height();
    // Full screen is left alone, because the ratio is only kept for a window.
    if (!Screen::get_fullScreen())
        if (const auto size = KeepSixteenByNine(m_widthLastFrame, m_heightLastFrame, width, height))
            Screen::SetResolution(size->first, size->second, false);
    // Stores the size measured this frame, not the one just requested. A drag from 1280 × 720 to
    // 1600 × 720 requests 1600 × 900; once that takes effect it counts as a height change, gives
    // 1600 × 900 again, and then the size is steady. The values are stored in full screen too, so
    // they stay current.
    m_widthLastFrame = width;
    m_heightLastFrame = height;
}
}

SCRIPT_MEMBERS(Corvane::Speck::DebugStopwatch)
{
    SCRIPT_METHOD(Mark);
    SCRIPT_METHOD(Report);
    SCRIPT_METHOD(Clear);
}

SCRIPT_MEMBERS(Corvane::Speck::DebugStopwatch::TimestampedString)
{
    SCRIPT_FIELD(m_description).Private();
    SCRIPT_FIELD(m_timestamp).Private();
    SCRIPT_METHOD(get_timestamp);
    SCRIPT_METHOD(set_timestamp);
    SCRIPT_METHOD(get_description);
    SCRIPT_METHOD(set_description);
}

// Nothing is registered because OnEnter is an override, reached through the base class.
SCRIPT_MEMBERS(Corvane::Speck::DebugStopwatchReportAction) {}

SCRIPT_MEMBERS(Corvane::Speck::FrameRateDisplay)
{
    SCRIPT_FIELD(m_debugText);
    SCRIPT_FIELD(m_resetButton);
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(Corvane::Speck::ShowOverscanBoundary)
{
    SCRIPT_METHOD(OnDrawGizmosSelected);
}

// The engine's messages and DrawPoint are registered; the private Log helpers are called from C++
// only.
SCRIPT_MEMBERS(DisplayContacts)
{
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(OnTriggerExit);
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnCollisionStay);
    SCRIPT_METHOD(OnCollisionExit);
    SCRIPT_METHOD(DrawPoint);
}

// The size fields are public in C++ but marked private for the runtime, and KeepSixteenByNine is
// not registered.
SCRIPT_MEMBERS(Corvane::Speck::Tests::FullScreenWindowedTest)
{
    SCRIPT_FIELD(m_widthLastFrame).Private();
    SCRIPT_FIELD(m_heightLastFrame).Private();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::FunctionOrderTest)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(Update);
}
