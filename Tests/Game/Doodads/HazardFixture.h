// A fixture for the level's hazards: the hero fixture's level frame with a still game camera whose
// view runs 8 units each side of x and 4.5 above and below y of its position, put in place of the
// cached rig for the test, over a recording graphics device.
#pragma once

#include "Game/World/TobbinCamera.h"
#include "Runtime/core/tags/TagManager.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace hazard_fixture
{
class HazardTest : public hero_fixture::HeroTest
{
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        TagManager::ResetDefaults();
        s_SavedRig = Corvane::Speck::TobbinCamera::get_instance();
    }
    void TearDown() override
    {
        HeroTest::TearDown();
        Corvane::Speck::TobbinCamera::set_instance(s_SavedRig);
        TagManager::ResetDefaults();
    }

    Corvane::Speck::TobbinCamera* MakeCamera(RevazErevav::Vector3 at)
    {
        using namespace Corvane::Speck;
        RevazErevav::GameObject* eye = Object("Main Camera");
        eye->set_tag(Framework::Text("MainCamera"));
        eye->get_transform()->set_position(at);
        auto* camera = eye->AddComponent<RevazErevav::Camera>();
        auto* rig = eye->AddComponent<TobbinCamera>();
        rig->set_enabled(false);
        rig->m_orthoGameplayCameras = ScriptNewArray<RevazErevav::Camera*>(1);
        (*rig->m_orthoGameplayCameras)[0] = camera;
        rig->m_halfWidth = 8.0f;
        rig->m_halfHeight = 4.5f;
        TobbinCamera::set_instance(rig);
        return rig;
    }

private:
    // The camera renders in every frame.
    ScopedRecordingGfxDevice m_Device;
    // Static data, which the collector scans.
    static inline Corvane::Speck::TobbinCamera* s_SavedRig = nullptr;
};
}
