/*
 * Builds rect-transform hierarchies for the UI tests, logs the messages their objects receive and
 * swaps in a device that shader texts can be parsed on. The message handlers are registered for
 * the recorder class and append to the one list that Messages() returns, which SetUp and TearDown
 * empty. MakeRect notes parentless objects in m_Roots, and TearDown destroys what hangs from them
 * before it restores the screen. The device, capabilities and screen state are process-wide, so
 * whoever replaces them keeps the old values and puts them back.
 */
#include "Tests/Runtime/ui/UITestSupport.h"

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace ui_test_support
{
namespace
{
// The handler is registered for UIMessageRecorder, which derives from Component, so the cast
// holds. A component without a game object is logged under "?", as in "?:OnCanvasGroupChanged".
void RecordUIMessage(Object* receiver, int messageID, MessageData&)
{
    GameObject* gameObject = static_cast<Component*>(receiver)->GetGameObject();
    Messages().push_back(std::string(gameObject != nullptr ? gameObject->GetName() : "?") + ":" +
                         GetMessageHandlerTable().GetMessage(messageID).messageName);
}

// The constant is there for its initialiser, which hands over the registration during static
// initialisation, so no test has to call it.
const bool gUITestSupportRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(
        UIMessageRecorder::kClassID, &UIMessageRecorder::RegisterClass,
        [] {
            for (const MessageIdentifier* message : {&kOnRectTransformDimensionsChange, &kOnRectTransformRemoved,
                                                     &kOnCanvasGroupChanged, &kOnCanvasHierarchyChanged})
                RegisterMessageHandler(UIMessageRecorder::kClassID, *message, &RecordUIMessage,
                                       kMessageParameterNone);
        },
        nullptr, nullptr);
});
} // namespace

std::vector<std::string>& Messages()
{
    // A function-local static is built on first use, so the list exists whenever a handler or
    // fixture first asks for it.
    static std::vector<std::string> messages;
    return messages;
}

std::vector<UI::UIVertex> Quad(float x0, float y0, float x1, float y1, ColorRGBA32 color)
{
    // Corners go bottom-left, top-left, top-right, bottom-right, with uv 0 to 1 along the same
    // edges: Quad(0, 0, 2, 1) gives (0, 0), (0, 1), (2, 1), (2, 0). Tests that compare vertices by
    // index rely on this order.
    auto vertex = [&](float x, float y, float u, float v) {
        UI::UIVertex out{};
        out.position = Vector3f(x, y, 0.0f);
        out.normal = Vector3f(0.0f, 0.0f, -1.0f);
        out.color = color;
        out.uv0 = Vector2f{u, v};
        out.tangent = Vector4f(1.0f, 0.0f, 0.0f, -1.0f);
        return out;
    };
    return {vertex(x0, y0, 0, 0), vertex(x0, y1, 0, 1), vertex(x1, y1, 1, 1), vertex(x1, y0, 1, 0)};
}

ShaderParsingDevice::ShaderParsingDevice()
    : m_SavedCaps(GetDeviceCapabilities()), m_SavedName(ShaderLab::CurrentShaderName),
      m_PreviousDevice(GetGfxDevicePointer()), m_Device(kGfxRendererOpenGLES20)
{
    // The initialiser list has already copied the capabilities and the old device pointer, so from
    // here on the globals may be changed.
    SetGfxDevice(&m_Device);
    RegisterGpuProgramFactory(kGpuProgramGLSL, runtime_shader_test_support::MakeStandInProgram);
    GetDeviceCapabilities().hasFixedFunction = true;
}

ShaderParsingDevice::~ShaderParsingDevice()
{
    RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    // Members are destroyed after this body, so the old device is current again before m_Device
    // goes away.
    SetGfxDevice(m_PreviousDevice);
    GetDeviceCapabilities() = m_SavedCaps;
    ShaderLab::CurrentShaderName = m_SavedName;
}

void UITest::SetUp()
{
    Messages().clear();
    // A screen manager that was there already is left for its owner; TearDown releases just the
    // one made here.
    m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
    if (m_MadeScreenManager)
        CreateScreenManager();
    m_SavedScreenState = GetScreenState();
}

void UITest::TearDown()
{
    for (InstanceID id : m_Roots)
    {
        // Roots are kept as IDs, so one that a test has destroyed itself is no longer found and is
        // skipped.
        if (Object* root = FindObjectInMap(id))
            DestroyObjectImmediate(root, true);
    }
    m_Roots.clear();
    // Destroying the objects can send further messages, so the list is emptied after it.
    Messages().clear();
    GetScreenState() = m_SavedScreenState;
    if (m_MadeScreenManager)
        ReleaseScreenManager();
}

GameObject& UITest::MakeRect(const char* name, GameObject* parent)
{
    GameObject* gameObject = CreateGameObjectWithComponents(name, "RectTransform", nullptr);
    if (parent != nullptr)
        RectOf(*gameObject).SetParent(&RectOf(*parent), 0);
    else
        m_Roots.push_back(gameObject->GetInstanceID());
    return *gameObject;
}

UI::RectTransform& UITest::RectOf(GameObject& gameObject)
{
    return *UI::RectTransformOf(gameObject);
}

UI::Canvas& UITest::AddCanvas(GameObject& gameObject, int renderMode)
{
    auto* canvas = static_cast<UI::Canvas*>(AddComponent(gameObject, UI::Canvas::kClassID, nullptr, nullptr));
    // A mode other than the new canvas's takes effect as it would when read from data.
    if (renderMode != canvas->GetStoredRenderMode())
    {
        canvas->SetEnabled(false);
        canvas->SetRenderMode(renderMode);
        canvas->SetEnabled(true);
    }
    return *canvas;
}

UI::CanvasRenderer& UITest::AddRenderer(GameObject& gameObject)
{
    return *static_cast<UI::CanvasRenderer*>(AddComponent(gameObject, UI::CanvasRenderer::kClassID, nullptr, nullptr));
}

UI::CanvasGroup& UITest::AddGroup(GameObject& gameObject, float alpha)
{
    auto* group = static_cast<UI::CanvasGroup*>(AddComponent(gameObject, UI::CanvasGroup::kClassID, nullptr, nullptr));
    group->SetAlpha(alpha);
    return *group;
}

void UITest::AddRecorder(GameObject& gameObject)
{
    AddComponent(gameObject, UIMessageRecorder::kClassID, nullptr, nullptr);
}

void UITest::SetScreenSize(int width, int height)
{
    GetScreenState().currentWidth = width;
    GetScreenState().currentHeight = height;
}
} // namespace ui_test_support
