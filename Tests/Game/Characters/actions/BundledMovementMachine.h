// The game's own hero movement machine, read from the bundle's source file for tests that run the
// hero as the game does: its sounds dropped (they name the bundle's clips by local id, which are
// not objects here), its references to the hero's movement controller made the test hero's and
// the water machine its "Swim" state runs made a template object.
#pragma once

#include <fstream>
#include <iterator>
#include <set>

#include "Kits/StateKit/FsmTemplate.h"
#include "ScriptEngine/ScriptableObject.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"
#include "Tests/Support/TestPaths.h"

namespace hero_actions
{
// The machine's description; `water` gets the template of the water machine, which the caller
// destroys. An empty description (and a test failure) when the bundle does not read.
inline Json BundledMovementMachine(StateWorks::StateKit::FsmTemplate*& water)
{
    std::ifstream file(ProjectSourceDirectory() / "Assets/Demos/Game/sharedassets0.json");
    const Json bundle = Json::parse(file, nullptr, false);
    EXPECT_TRUE(bundle.is_object());
    if (!bundle.is_object())
        return Json();
    const auto objectWhere = [&](const auto& matches) {
        for (const Json& object : bundle["objects"])
            if (matches(object))
                return object;
        return Json();
    };
    Json movement = objectWhere([](const Json& o) { return o.contains("fsm") && o["fsm"]["name"] == "TobbinMovement"; })["fsm"];
    std::set<int64_t> clips, movementControllers;
    for (const Json& object : bundle["objects"])
    {
        if (object.contains("tone"))
            clips.insert(object["localID"].get<int64_t>());
        if (object.contains("script") && object["script"].value("class", "") == "TobbinMovementController")
            movementControllers.insert(object["localID"].get<int64_t>());
    }
    const auto toTestHero = [&](Json& value, const auto& self) -> void {
        if (value.is_number_integer() && movementControllers.count(value.get<int64_t>()) != 0)
            value = kHeroMovementController;
        else if (value.is_structured())
            for (Json& inner : value)
                self(inner, self);
    };
    const auto withoutClips = [&](Json machine) {
        for (Json& state : machine["states"])
            for (Json& action : state["actions"])
                for (auto field = action.begin(); field != action.end();)
                {
                    if (field->is_number_integer() && clips.count(field->get<int64_t>()) != 0)
                    {
                        field = action.erase(field);
                        continue;
                    }
                    toTestHero(*field, toTestHero);
                    ++field;
                }
        return machine;
    };
    movement = withoutClips(movement);
    Json* runner = nullptr;
    for (Json& state : movement["states"])
        if (state["name"] == "Swim")
            runner = &state["actions"][0];
    EXPECT_TRUE(runner != nullptr && (*runner)["type"] == "RunFSM");
    if (runner == nullptr)
        return Json();
    const Json templateID = (*runner)["fsmTemplateControl"]["fsmTemplate"];
    const Json waterMachine = objectWhere([&](const Json& o) { return o.value("localID", Json()) == templateID; });
    EXPECT_TRUE(waterMachine.contains("fsmTemplate"));
    std::string error;
    water = RevazErevav::ScriptableObject::CreateInstance<StateWorks::StateKit::FsmTemplate>();
    water->fsm = static_cast<StateWorks::StateKit::Fsm*>(
        MachineWriter::BuildMachine(withoutClips(waterMachine["fsmTemplate"]), nullptr, error));
    EXPECT_EQ(error, "");
    (*runner)["fsmTemplateControl"]["fsmTemplate"] = water->GetInstanceID();
    return movement;
}

// Destroys the water machine's template BundledMovementMachine made, if any.
inline void DestroyBundledWater(StateWorks::StateKit::FsmTemplate*& water)
{
    if (water != nullptr)
        RevazErevav::Object::DestroyImmediate(water);
    water = nullptr;
}
}
