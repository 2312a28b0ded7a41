/*
 * Brings up the universe, then the camera, then the hero. All three instances must exist when
 * Start runs, as each is required and none is skipped.
 */
#include "Game/Demo/LevelStarter.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkSupport.h"
#include "Game/World/TobbinCamera.h"
#include "Game/World/Universe.h"

void LevelStarter::Start()
{
    Framework::Required(Corvane::Speck::Universe::get_instance())->Init();
    Framework::Required(Corvane::Speck::TobbinCamera::get_instance())->Init();
    Framework::Required(Corvane::Speck::Tobbin::get_instance())->Init();
}

SCRIPT_MEMBERS(LevelStarter)
{
    SCRIPT_METHOD(Start);
}
