// The hero's three forms as the bundle draws them: every clip his movement and water machines
// name, and every clip his actions play by name, is on each form's art (a missing one leaves the
// last pose on screen, and an attack without its clip neither lasts nor hits), every clip shows
// its own pose from its first frame on, and every bone the machines name is on each form: the
// ledge hang's "hands" bone lies where the hang pose rests its forearms on the ledge, the middle of
// the form, so the grab holds the hero at the height his climbs are built for; the hit star goes
// once its clip is over.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The names the machine's actions are given in fields whose names end in `suffix`.
void AddNamedFields(const Json& machine, const std::string& suffix, std::set<std::string>& names)
{
    for (const Json& state : machine.value("states", Json::array()))
        for (const Json& action : state.value("actions", Json::array()))
            for (const auto& [key, value] : action.items())
                if (value.is_string() && key.size() > suffix.size() &&
                    key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                    kDrawnByEffects.count(value.get<std::string>()) == 0)
                    names.insert(value.get<std::string>());
}

// What the hero's movement machine and the water machine it runs name in fields ending in `suffix`.
std::set<std::string> NamedByTheHerosMachines(const Json& objects, const std::string& suffix)
{
    std::set<std::string> names;
    for (const Json& object : objects)
    {
        if (object.contains("fsm") && object["fsm"].value("name", "") == "TobbinMovement")
            AddNamedFields(object["fsm"], suffix, names);
        if (object.contains("fsmTemplate") && object["fsmTemplate"].value("name", "") == "TobbinWater")
            AddNamedFields(object["fsmTemplate"], suffix, names);
    }
    return names;
}

Json FormArt(const Json& objects, const std::string& form)
{
    for (const Json& object : objects)
        if (object.contains("boneCharacter") && object["boneCharacter"].value("name", "") == form)
            return object["boneCharacter"];
    return Json();
}

const Json* Bone(const Json& art, const std::string& name)
{
    for (const Json& bone : art["bones"])
        if (bone.value("name", "") == name)
            return &bone;
    return nullptr;
}

TEST(HeroArt, EachFormHasEveryClipTheHeroPlaysAndEachClipSetsItsPose)
{
    const Json objects = BundleObjects();
    std::set<std::string> played = NamedByTheHerosMachines(objects, "ClipName");
    // The movement machine alone names more than a dozen; fewer means it was not found.
    EXPECT_GT(played.size(), 20u);
    played.insert(std::begin(kPlayedByName), std::end(kPlayedByName));
    for (const char* form : {"TobbinRed", "TobbinGreen", "TobbinBlue"})
    {
        SCOPED_TRACE(form);
        const Json art = FormArt(objects, form);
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

TEST(HeroArt, EachFormCarriesTheBonesItsMachinesNameAndTheHangGripsAtTheFormsMiddle)
{
    const Json objects = BundleObjects();
    const std::set<std::string> bones = NamedByTheHerosMachines(objects, "BoneName");
    EXPECT_EQ(bones.count("hands"), 1u) << "the ledge hang names its grip";
    for (const char* form : {"TobbinRed", "TobbinGreen", "TobbinBlue"})
    {
        SCOPED_TRACE(form);
        const Json art = FormArt(objects, form);
        ASSERT_TRUE(art.is_object());
        for (const std::string& name : bones)
            EXPECT_NE(Bone(art, name), nullptr) << "no bone " << name;
        const Json* hands = Bone(art, "hands");
        ASSERT_NE(hands, nullptr);
        EXPECT_EQ(hands->value("parent", ""), "Root") << "placed from the feet, where the form's art stands";
        EXPECT_FALSE(hands->contains("cell")) << "a marker, not a picture";
    }
    // Only the second form grabs ledges; its grip lies at its middle, so the ledge's top meets the
    // hero's centre, which the climbs of the levels are built for (a grip at the raised hands hangs
    // him almost a body lower, and the climb ends below the ledge).
    const Json green = FormArt(objects, "TobbinGreen");
    const Json* grip = Bone(green, "hands");
    ASSERT_NE(grip, nullptr);
    EXPECT_FLOAT_EQ((*grip)["position"][1].get<float>(), 1.0f);
}
}

namespace hero_art_tests
{
// The cell a clip gives `bone` at `frame`, or "" when it gives none there.
std::string CellAt(const Json& clip, const std::string& bone, int frame)
{
    for (const Json& trigger : clip.value("triggers", Json::array()))
        if (trigger.value("bone", "") == bone && trigger.value("frame", -1) == frame && trigger.contains("cell"))
            return trigger["cell"].get<std::string>();
    return "";
}

TEST(HeroArt, EveryAttackDrawsItsSwingWhileItStrikesAndEveryOtherClipClearsIt)
{
    const std::set<std::string> attacks = {"attack", "airAttack", "swimPunch"};
    const Json objects = BundleObjects();
    for (const char* form : {"TobbinRed", "TobbinGreen", "TobbinBlue"})
    {
        SCOPED_TRACE(form);
        const Json art = FormArt(objects, form);
        ASSERT_TRUE(art.is_object());
        const Json* swing = Bone(art, "Swing");
        ASSERT_NE(swing, nullptr) << "no swing to draw";
        EXPECT_GT(swing->value("depth", 0), 0) << "drawn over the body";
        for (const Json& clip : art["clips"])
        {
            const std::string name = clip.value("name", "");
            SCOPED_TRACE(name);
            if (attacks.count(name) == 0)
            {
                // A clip that cuts a swing short must not leave the blade hanging in the air.
                EXPECT_EQ(CellAt(clip, "Swing", 0), "swingClear");
                continue;
            }
            // The blade shows from the first frame, sweeps on as the weapon box comes on (frame 1)
            // and goes as it goes off (frame 3).
            EXPECT_EQ(CellAt(clip, "Swing", 0), "swing1");
            EXPECT_EQ(CellAt(clip, "Swing", 1), "swing2");
            EXPECT_EQ(CellAt(clip, "Swing", 3), "swingClear");
        }
    }
}
}

namespace hero_art_tests
{
const Json* ObjectWithId(const Json& objects, int64_t id)
{
    for (const Json& object : objects)
        if (object.value("localID", int64_t{-1}) == id)
            return &object;
    return nullptr;
}

TEST(HeroArt, AHitShowsAStarOnWhatTheHerosAttackStrikesThatPlaysOnceAndGoes)
{
    const Json objects = BundleObjects();
    const Json* hero = nullptr;
    for (const Json& object : objects)
        if (object.contains("script") && object["script"].value("class", "") == "Tobbin")
            hero = &object;
    ASSERT_NE(hero, nullptr);
    const int64_t combatId = (*hero)["fields"]["m_combatController"].value("m_PathID", int64_t{0});
    const Json* combat = ObjectWithId(objects, combatId);
    ASSERT_NE(combat, nullptr) << "the hero has no combat controller, so nothing shows where his attacks land";
    EXPECT_EQ((*combat)["script"].value("class", ""), "TobbinCombatController");
    const Json* blast = ObjectWithId(objects, (*combat)["fields"]["m_devoBlastDetector"].value("m_PathID", int64_t{0}));
    ASSERT_NE(blast, nullptr) << "a devolve blast without its detector";
    EXPECT_GT((*blast)["fields"].value("m_radius", 0.0), 0.0);

    // The effect is the art's animation component; its character plays one clip by itself and
    // hides its picture on the clip's last frame, so a copy left on the enemy shows nothing after.
    const Json* effect = ObjectWithId(objects, (*combat)["fields"]["m_enemyHitEffectPrefab"].value("m_PathID", int64_t{0}));
    ASSERT_NE(effect, nullptr);
    const Json* star = ObjectWithId(objects, (*effect)["fields"]["m_GameObject"].value("m_PathID", int64_t{0}));
    ASSERT_NE(star, nullptr);
    const Json& art = (*star)["boneCharacter"];
    EXPECT_TRUE(art.value("playAutomatically", false));
    ASSERT_EQ(art["clips"].size(), 1u);
    const Json& clip = art["clips"][0];
    EXPECT_EQ(clip.value("wrapMode", 0), 1) << "once";
    bool hiddenAtEnd = false;
    for (const Json& trigger : clip["triggers"])
        hiddenAtEnd |= trigger.value("frame", -1) == clip.value("frames", 0) && trigger.value("hide", false);
    EXPECT_TRUE(hiddenAtEnd);
}
}

namespace hero_art_tests
{
// The particle system of a prefab's facade: on the facade's own object, or on the child a root
// facade drives.
const Json* SystemOfPrefab(const Json& prefab)
{
    // Pointers into the bundle's own arrays, never into copies.
    auto systemIn = [](const Json& node) -> const Json* {
        if (node.contains("components"))
            for (const Json& component : node.at("components"))
                if (component.is_object() && component.value("class", "") == "ParticleSystem")
                    return &component;
        return nullptr;
    };
    if (const Json* own = systemIn(prefab))
        return own;
    if (prefab.contains("children"))
        for (const Json& child : prefab.at("children"))
            if (child.is_object())
                if (const Json* found = systemIn(child))
                    return found;
    return nullptr;
}

TEST(HeroArt, TheLandingPuffTheSlamsSparksAndTheSpongesRingsAreParticleSystemsTheEffectsPlay)
{
    const Json objects = BundleObjects();
    const Json* effects = nullptr;
    for (const Json& object : objects)
        if (object.contains("script") && object["script"].value("class", "") == "TobbinVfx")
            effects = &object;
    ASSERT_NE(effects, nullptr);
    const Json& fields = (*effects)["fields"];
    EXPECT_NE(fields.value("m_recenterOffset", Json::object()).value("m_PathID", int64_t{0}), 0)
        << "no parent for the sponge's rings, so none is made";
    // Field, and whether the effect keeps going until it is stopped.
    const std::pair<const char*, bool> named[] = {
        {"m_bruiserLandPrefab", false},     {"m_groundSlamSpakPrefab", false},    {"m_spongeActivePrefab", true},
        {"m_spongeWarningPrefab", true},    {"m_superSpongeActivePrefab", true}, {"m_superSpongeWarningPrefab", true}};
    for (const auto& [field, loops] : named)
    {
        SCOPED_TRACE(field);
        const int64_t facadeId = fields.value(field, Json::object()).value("m_PathID", int64_t{0});
        const Json* prefab = nullptr;
        for (const Json& object : objects)
            if (object.contains("prefab"))
            {
                std::vector<const Json*> pending = {&object["prefab"]};
                while (!pending.empty() && prefab == nullptr)
                {
                    const Json* node = pending.back();
                    pending.pop_back();
                    if (node->contains("components"))
                        for (const Json& component : node->at("components"))
                            if (component.is_object() && component.value("localID", int64_t{-1}) == facadeId)
                                prefab = &object["prefab"];
                    if (node->contains("children"))
                        for (const Json& child : node->at("children"))
                            if (child.is_object())
                                pending.push_back(&child);
                }
            }
        ASSERT_NE(prefab, nullptr) << "the effect is not a prefab of the bundle";
        const Json* system = SystemOfPrefab(*prefab);
        ASSERT_NE(system, nullptr) << "not a particle system";
        const Json& settings = (*system)["fields"];
        EXPECT_FALSE(settings.value("playOnAwake", true)) << "the effects play it when it is due";
        EXPECT_EQ(settings.value("looping", !loops), loops);
    }
}

// The combat controller leaves a copy of the hit star on everything the hero strikes: each copy
// goes once its clip is over, or they pile up under an enemy until it dies.
TEST(HeroArt, TheHitStarLetsItselfGoOnceItsClipIsOver)
{
    const Json objects = BundleObjects();
    const Json star = FormArt(objects, "TobbinHitStar");
    ASSERT_TRUE(star.is_object());
    ASSERT_FALSE(star["clips"].empty());
    const Json& clip = star["clips"][0];
    const float clipSeconds = clip.value("frames", 0.0f) / clip.value("fps", 1.0f);
    const Json* expiry = nullptr;
    for (const Json& object : objects)
        if (object.contains("script") && object["script"].value("class", "") == "DestroyAfterXSeconds")
            for (const Json& id : star.value("scripts", Json::array()))
                if (object.value("localID", 0) == id.get<int>())
                    expiry = &object;
    ASSERT_NE(expiry, nullptr) << "nothing destroys the star";
    const float life = (*expiry)["fields"].value("lifeDuration", 0.0f);
    EXPECT_GE(life, clipSeconds) << "the star goes before its clip is shown";
    EXPECT_LE(life, clipSeconds + 0.5f) << "the star outlives its clip";
}
}
