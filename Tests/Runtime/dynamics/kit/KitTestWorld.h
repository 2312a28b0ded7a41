// A kit and one scene for the facade's tests: an allocator over the C heap, an output
// stream that keeps what it is told, and helpers that build the usual actors.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitMaterial.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"

class KitTestAllocator final : public KitAllocator
{
public:
    void* Allocate(size_t size, size_t alignment) override;
    void Free(void* memory) override;
};

class KitTestOutputStream final : public KitOutputStream
{
public:
    void ReportError(int code, const char* message, const char*, int) override;
    void ReportAssertViolation(const char* message, const char*, int) override { errors.push_back(message); }
    void Print(const char* message) override { errors.push_back(message); }

    std::vector<std::string> errors;
};

struct KitRecordedContact
{
    KitActor* actors[2];
    uint32_t events;
    std::vector<KitContactPoint> points;
};

struct KitRecordedTrigger
{
    KitShape* trigger;
    KitShape* other;
    uint32_t status;
};

class KitTestReports final : public KitContactReport, public KitTriggerReport
{
public:
    void OnContactNotify(const KitContactPair& pair, uint32_t events) override;
    void OnTrigger(KitShape& triggerShape, KitShape& otherShape, uint32_t status) override;

    std::vector<KitRecordedContact> contacts;
    std::vector<KitRecordedTrigger> triggers;
};

class KitTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A static box whose top face is at height top.
    KitActor* MakeFloor(float top, uint16_t group = 0);
    // A static cube of half size 0.5, or static sphere of radius 0.5, at position.
    KitActor* MakeStaticShape(const Vector3f& position, KitShapeType type = kKitShapeBox, uint16_t group = 0);
    // A dynamic sphere of mass 1 at position.
    KitActor* MakeBall(const Vector3f& position, float radius = 0.5f, uint16_t group = 0);
    void Step(int count, float dt = 0.02f);

    static KitTestAllocator s_Allocator;
    KitTestOutputStream m_Output;
    KitTestReports m_Reports;
    PhysicsKit* m_Kit = nullptr;
    KitScene* m_Scene = nullptr;
};
