/*
 * Gives each test a fresh kit with one scene and turns the scene's callbacks into lists that can
 * be read after stepping. The kit takes the shared allocator and m_Output, and the scene sends
 * contacts and triggers to m_Reports. TearDown releases the kit while these objects still exist,
 * so they outlive what points at them.
 */
#include "Tests/Runtime/dynamics/kit/KitTestWorld.h"

#include <cstdlib>

KitTestAllocator KitTest::s_Allocator;

void* KitTestAllocator::Allocate(size_t size, size_t alignment)
{
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 100 bytes at 16 become 115 / 16 = 7 blocks, or 112 bytes.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void KitTestAllocator::Free(void* memory)
{
    std::free(memory);
}

void KitTestOutputStream::ReportError(int code, const char* message, const char*, int)
{
    errors.push_back(std::to_string(code) + " " + message);
}

void KitTestReports::OnContactNotify(const KitContactPair& pair, uint32_t events)
{
    // The points are copied, so the record does not depend on the pair's array. The actors are
    // kept as plain pointers, usable only while the actors live.
    contacts.push_back(KitRecordedContact{{pair.actors[0], pair.actors[1]},
                                          events,
                                          std::vector<KitContactPoint>(pair.points, pair.points + pair.pointCount)});
}

void KitTestReports::OnTrigger(KitShape& triggerShape, KitShape& otherShape, uint32_t status)
{
    triggers.push_back(KitRecordedTrigger{&triggerShape, &otherShape, status});
}

void KitTest::SetUp()
{
    m_Kit = PhysicsKit::Create(s_Allocator, m_Output);
    ASSERT_NE(m_Kit, nullptr);
    m_Kit->SetParameter(kKitParameterSkinWidth, 0.01f);
    KitSceneDesc desc;
    desc.gravity = Vector3f(0.0f, -9.81f, 0.0f);
    desc.variableTimeStep = true;
    desc.maxTimeStep = 1.0f;
    desc.maxSubSteps = 8;
    m_Scene = m_Kit->CreateScene(desc);
    ASSERT_NE(m_Scene, nullptr);
    m_Scene->SetUserContactReport(&m_Reports);
    m_Scene->SetUserTriggerReport(&m_Reports);
}

void KitTest::TearDown()
{
    PhysicsKit::Release(m_Kit);
}

KitActor* KitTest::MakeFloor(float top, uint16_t group)
{
    KitActorDesc desc;
    KitShapeDesc box;
    box.type = kKitShapeBox;
    box.dimensions = Vector3f(20.0f, 1.0f, 20.0f);
    box.group = group;
    desc.shapes.push_back(box);
    // The half height is 1, so the centre goes 1 below the top face.
    desc.globalPose.position = Vector3f(0.0f, top - 1.0f, 0.0f);
    return m_Scene->CreateActor(desc);
}

KitActor* KitTest::MakeStaticShape(const Vector3f& position, KitShapeType type, uint16_t group)
{
    KitActorDesc desc;
    KitShapeDesc shape;
    shape.type = type;
    shape.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
    shape.radius = 0.5f;
    shape.group = group;
    desc.shapes.push_back(shape);
    desc.globalPose.position = position;
    return m_Scene->CreateActor(desc);
}

KitActor* KitTest::MakeBall(const Vector3f& position, float radius, uint16_t group)
{
    KitBodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
    KitActorDesc desc;
    // The description points at the local body, which therefore has to live until CreateActor
    // returns.
    desc.body = &body;
    KitShapeDesc sphere;
    sphere.type = kKitShapeSphere;
    sphere.radius = radius;
    sphere.group = group;
    desc.shapes.push_back(sphere);
    desc.globalPose.position = position;
    return m_Scene->CreateActor(desc);
}

void KitTest::Step(int count, float dt)
{
    for (int i = 0; i < count; ++i)
        m_Scene->Simulate(dt);
}
