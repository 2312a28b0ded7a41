/*
 * Registers the two test component classes and turns the visibility messages a recorder receives
 * into strings in one shared list. The fixture clears that list, starts from an empty scene,
 * builds game objects whose renderers enter the scene at once, and empties the scene again on
 * teardown. A separate helper fills culling parameters with a fixed box view.
 */
#include "Tests/Runtime/camera/CullingTestSupport.h"

#include "Runtime/camera/culling/LODGroupManager.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace CullingTestClasses
{
namespace
{
void RecordMessage(const char* what, Object* receiver)
{
    Messages().push_back(std::string(what) + ":" + static_cast<Component*>(receiver)->GetName());
}

void InitializeRecorder()
{
    RegisterMessageHandler(
        VisibilityRecorder::kClassID, kOnBecameVisible,
        [](Object* receiver, int, MessageData&) { RecordMessage("visible", receiver); }, 0);
    RegisterMessageHandler(
        VisibilityRecorder::kClassID, kOnBecameInvisible,
        [](Object* receiver, int, MessageData&) { RecordMessage("invisible", receiver); }, 0);
    RegisterMessageHandler(
        VisibilityRecorder::kClassID, kOnWillRenderObject,
        [](Object* receiver, int, MessageData&) {
            // The name is recorded before the callback runs, so messages the callback causes come
            // after this one in the list.
            RecordMessage("will-render", receiver);
            VisibilityRecorder& recorder = *static_cast<VisibilityRecorder*>(receiver);
            if (recorder.onWillRenderObject)
                recorder.onWillRenderObject();
        },
        0);
}

// The initializer runs for its side effect during static initialization; the bool gives the call a
// place at namespace scope.
const bool gCullingTestSupportRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(BoxRenderer::kClassID, &BoxRenderer::RegisterClass, nullptr, nullptr, nullptr);
    RegisterClassCallbacks(VisibilityRecorder::kClassID, &VisibilityRecorder::RegisterClass, &InitializeRecorder,
                           nullptr, nullptr);
});
}

std::vector<std::string>& Messages()
{
    static std::vector<std::string> messages;
    return messages;
}
}

using namespace CullingTestClasses;

void CullingTest::SetUp()
{
    GameObjectTest::SetUp();
    Messages().clear();
    ASSERT_EQ(Scene().GetNodeCount(), 0);
}

void CullingTest::TearDown()
{
    for (InstanceID instanceID : m_Made)
    {
        // Objects are looked up again by ID, so one that the test has already destroyed is
        // skipped.
        if (GameObject* gameObject = DynamicCastGameObject(FindObjectInMap(instanceID)))
            gameObject->Deactivate(kNormalDeactivate);
    }
    Renderer::UpdatePendingRenderers();
    GameObjectTest::TearDown();
    Scene().EndCameraRender();
    Scene().NotifyBecameInvisible();
    Scene().NotifyBecameInvisible();
    EXPECT_EQ(Scene().GetNodeCount(), 0);
}

BoxRenderer& CullingTest::MakeRenderer(const char* name, const Vector3f& position, int layer,
                                       bool wantsWillRenderObject)
{
    GameObject& gameObject = Make(name);
    gameObject.SetLayer(static_cast<uint32_t>(layer));
    GameObjectTestClasses::TransformOf(gameObject).SetPosition(position);
    VisibilityRecorder* recorder = CreateObjectOfType<VisibilityRecorder>();
    // GetSupportedMessages answers from this flag, so it has to be set before the recorder is
    // attached.
    recorder->wantsWillRenderObject = wantsWillRenderObject;
    gameObject.AddComponentInternal(recorder);
    BoxRenderer& renderer = GameObjectTestClasses::AttachComponent<BoxRenderer>(gameObject);
    Renderer::UpdatePendingRenderers();
    return renderer;
}

void SetBoxView(SceneCullingParameters& parameters)
{
    parameters.position = Vector3f(0, 0, 0);
    parameters.lodPosition = parameters.position;
    parameters.cullingPlanes[0] = Plane{Vector3f(1, 0, 0), 10};
    parameters.cullingPlanes[1] = Plane{Vector3f(-1, 0, 0), 10};
    parameters.cullingPlanes[2] = Plane{Vector3f(0, 1, 0), 10};
    parameters.cullingPlanes[3] = Plane{Vector3f(0, -1, 0), 10};
    // A point is inside a plane when dot(normal, point) + distance >= 0. Here that is z - 0.3 >=
    // 0, the near limit; the next plane gives -z + 100 >= 0, the far one.
    parameters.cullingPlanes[4] = Plane{Vector3f(0, 0, 1), -0.3f};
    parameters.cullingPlanes[5] = Plane{Vector3f(0, 0, -1), 100};
    parameters.cullingPlaneCount = 6;
    parameters.cullingMask = 0xFFFFFFFF;
    parameters.layerCull = kLayerCullPlanar;
    for (float& value : parameters.layerFarCullDistances)
        value = 100;
    // The matrix is not derived from the planes: identity is a plain filler, and the box is
    // described by the planes alone.
    parameters.worldToClipMatrix.SetIdentity();
}
