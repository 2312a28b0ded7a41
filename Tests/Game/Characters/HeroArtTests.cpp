// The hero's three forms as the bundle draws them: every clip his movement and water machines
// name, and every clip his actions play by name, is on each form's art (a missing one leaves the
// last pose on screen, and an attack without its clip neither lasts nor hits), and every clip
// shows its own pose from its first frame on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

#include "Tests/Support/TestPaths.h"

namespace hero_art_tests
{
using Json = nlohmann::json;

// The devolve charge and blast and the warp's fade are drawn by the hero's effects, not his clips.
const std::set<std::string> kDrawnByEffects = {"devoCharge", "devoBlast", "depixel"};
// Clips the actions play by their own names rather than a machine field.
const char* const kPlayedByName[] = {"walk", "run", "jumpUpLoop", "land", "getHit", "die"};

Json BundleObjects()
{
    std::ifstream in(ProjectSourceDirectory() / "Assets/Demos/Game/sharedassets0.json");
    const Json bundle = Json::parse(in, nullptr, false);
    EXPECT_TRUE(bundle.is_object()) << "the bundle's shared assets do not parse";
    return bundle.is_object() ? bundle.value("objects", Json::array()) : Json::array();
}

// The clip names the machine's actions are given: fields named "...ClipName".
void AddClipFields(const Json& machine, std::set<std::string>& names)
{
    const std::string suffix = "ClipName";
    for (const Json& state : machine.value("states", Json::array()))
        for (const Json& action : state.value("actions", Json::array()))
            for (const auto& [key, value] : action.items())
                if (value.is_string() && key.size() > suffix.size() &&
                    key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                    kDrawnByEffects.count(value.get<std::string>()) == 0)
                    names.insert(value.get<std::string>());
}

// The clips the hero's movement machine and the water machine it runs name.
std::set<std::string> ClipsOfTheHerosMachines(const Json& objects)
{
    std::set<std::string> names;
    for (const Json& object : objects)
    {
        if (object.contains("fsm") && object["fsm"].value("name", "") == "TobbinMovement")
            AddClipFields(object["fsm"], names);
        if (object.contains("fsmTemplate") && object["fsmTemplate"].value("name", "") == "TobbinWater")
            AddClipFields(object["fsmTemplate"], names);
    }
    return names;
}

TEST(HeroArt, EachFormHasEveryClipTheHeroPlaysAndEachClipSetsItsPose)
{
    const Json objects = BundleObjects();
    std::set<std::string> played = ClipsOfTheHerosMachines(objects);
    // The movement machine alone names more than a dozen; fewer means it was not found.
    EXPECT_GT(played.size(), 20u);
    played.insert(std::begin(kPlayedByName), std::end(kPlayedByName));
    for (const char* form : {"TobbinRed", "TobbinGreen", "TobbinBlue"})
    {
        SCOPED_TRACE(form);
        Json art;
        for (const Json& object : objects)
            if (object.contains("boneCharacter") && object["boneCharacter"].value("name", "") == form)
                art = object["boneCharacter"];
        ASSERT_TRUE(art.is_object());
        std::set<std::string> clips;
        for (const Json& clip : art["clips"])
        {
            const std::string name = clip.value("name", "");
            clips.insert(name);
            bool poseAtStart = false;
            for (const Json& trigger : clip.value("triggers", Json::array()))
                poseAtStart |= trigger.value("frame", -1) == 0 && trigger.contains("cell");
            EXPECT_TRUE(poseAtStart) << name << " keeps the pose of the clip before it";
        }
        for (const std::string& name : played)
            EXPECT_EQ(clips.count(name), 1u) << "no clip " << name;
    }
}
}
