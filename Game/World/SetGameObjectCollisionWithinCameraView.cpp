/*
 * Each frame, checks the gathered colliders and renderers one by one against the camera and
 * switches them.
 */
#include "Game/World/SetGameObjectCollisionWithinCameraView.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/World/TobbinCamera.h"

void SetGameObjectCollisionWithinCameraView::Start()
{
    c = get_gameObject()->GetComponentsInChildren<RevazErevav::MeshCollider>();
    if (m_setCollidersConvex)
        for (int32_t i = 0; i < c->GetLength(); ++i)
            (*c)[i]->set_convex(true);
    r = get_gameObject()->GetComponentsInChildren<RevazErevav::Renderer>();
}

void SetGameObjectCollisionWithinCameraView::Update()
{
    Corvane::Speck::TobbinCamera* camera = Corvane::Speck::TobbinCamera::get_instance();
    // Without a living camera nothing is switched, so the parts keep their last state.
    if (!Framework::IsAlive(camera))
        return;
    // Only the object's position counts, not the extent of its mesh.
    auto near = [camera](RevazErevav::Component* component) {
        const RevazErevav::Vector3 position = component->get_transform()->get_position();
        return camera->IsInsideCameraBounds(RevazErevav::Vector2(position.x, position.y), 10.0f);
    };
    // Each pass goes over the full arrays from Start, so a part switched off comes back on when
    // the camera returns.
    for (int32_t i = 0; c != nullptr && i < c->GetLength(); ++i)
        (*c)[i]->set_enabled(near((*c)[i]));
    for (int32_t i = 0; r != nullptr && i < r->GetLength(); ++i)
        (*r)[i]->set_enabled(near((*r)[i]));
}

SCRIPT_MEMBERS(SetGameObjectCollisionWithinCameraView)
{
    SCRIPT_FIELD(m_setCollidersConvex);
    SCRIPT_FIELD(c).NotSerialized();
    SCRIPT_FIELD(r).NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
