/*
 * Carries out on the hero what the item code asks through the ItemUser interface. A single
 * HeroItemUser, handed out by FindHeroItemUser, keeps no hero of its own and looks up the current
 * Tobbin on each call. Queries and effects go straight to his components, while the escape runs as
 * a routine that waits, starts the GUI's room transition and loads the map from its callback.
 */
#include "Game/World/ItemUse.h"

#include "Game/Characters/BitForce.h"
#include "Game/Characters/FireOrbs.h"
#include "Game/Characters/HealthController.h"
#include "Game/Characters/Sponge.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Consumable.h"
#include "Game/Items/ItemUser.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/World/DetectorItem.h"
#include "Game/World/IRoomTransitionGui.h"
#include "Game/World/TreasureDetector.h"
#include "Game/World/VillagerDetector.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace
{
// A null id equals no item, so the chains in StartEffect fall through to nothing for it.
bool Is(ScriptString* id, const char* text)
{
    return id != nullptr && Framework::Utf8(id) == text;
}

// How long the hero dissolves before the world map is asked for, in engine seconds.
constexpr float kEscapeDelay = 3.0f;

void GoToMap(const CvCallback&)
{
    RevazErevav::Application::LoadLevel(SpeckPlaces::get_MAP()->sceneIx);
}

// The escape's wait on the hero: the scene's GUI found first, then 3 s, then its room transition,
// whose covered screen loads the world map.
bool DelayLoadLevel(FrameworkRoutine& routine)
{
    // First call: the GUI goes into routine.argument, because locals do not outlive a yield, and
    // Yield names 1 as the state to resume in. The second call therefore skips this block, reads
    // the GUI back and returns false to end the routine.
    if (routine.state == 0)
    {
        routine.argument = FrameworkObjectOf(CvUtils::FindObjectOfType<IRoomTransitionGui>());
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForSeconds>(kEscapeDelay));
    }
    auto* gui = FrameworkInterfaceOf<IRoomTransitionGui>(routine.argument);
    Framework::Required(gui)->StartRoomTransition(CvCallback::Make(&GoToMap));
    return false;
}

// For calls that make no sense without a hero and his health controller. HasFullHealth does not
// use it, as it has an answer for that case.
HealthController* RequiredHealth()
{
    return Framework::Required(Framework::Required(Tobbin::get_instance())->get_healthController());
}

class HeroItemUser final : public ItemUser
{
public:
    Tobbin* get_hero() override { return Tobbin::get_instance(); }

    // No hero or no live controller counts as not full. The comparison is exact: 5 of 5 is full,
    // 4.5 of 5 is not.
    bool HasFullHealth() override
    {
        Tobbin* hero = Tobbin::get_instance();
        HealthController* health = hero != nullptr ? hero->get_healthController() : nullptr;
        return health != nullptr && Framework::IsAlive(health) &&
               health->get_currentHealth() == health->get_maxHealth();
    }

    float get_maxHealth() override { return RequiredHealth()->get_maxHealth(); }
    float get_currentHealth() override { return RequiredHealth()->get_currentHealth(); }
    void Heal(int32_t amount) override { Framework::Required(Tobbin::get_instance())->Heal(amount); }

    // Raises the maximum by one unit, for example from 5 to 6; this method does not set the
    // current health itself.
    void AddMaxHealth() override
    {
        HealthController* health = RequiredHealth();
        health->SetMaxHealth(health->get_maxHealth() + 1.0f);
    }

    void StartEffect(ScriptString* id) override
    {
        Tobbin* hero = Tobbin::get_instance();
        RevazErevav::Transform* heroTransform = hero != nullptr ? hero->get_transform() : nullptr;
        // These two effects come before the null test, so without a hero they are handed a null
        // transform. The branches after it call through the transform and must stay below that
        // test.
        if (Is(id, Consumable::Sponge) || Is(id, Consumable::SuperSponge))
            Sponge::AttachSponge(heroTransform, Is(id, Consumable::SuperSponge));
        else if (Is(id, Consumable::BitForce))
            BitForce::AttachBitForce(heroTransform);
        else if (heroTransform == nullptr)
            return;
        else if (Is(id, Consumable::FireOrbs))
        {
            if (auto* orbs = heroTransform->GetComponentInChildren<FireOrbs>())
                orbs->AttachFireOrbs();
        }
        else
        {
            // Stays null for an id that matches no detector and for a hero who lacks that detector
            // among his children; either way nothing happens.
            DetectorItem* detector = nullptr;
            if (Is(id, Consumable::VillagerDetector))
                detector = heroTransform->GetComponentInChildren<VillagerDetector>();
            else if (Is(id, Consumable::TreasureDetector))
                detector = heroTransform->GetComponentInChildren<TreasureDetector>();
            if (detector != nullptr)
                detector->AttachDetector();
        }
    }

    void BitStreamAway() override
    {
        Tobbin* hero = Framework::Required(Tobbin::get_instance());
        hero->set_bitstreamed(true);
        // A controller of another type or a destroyed one skips only this call; the escape itself
        // still goes on.
        if (auto* movement = FrameworkViewAs<TobbinMovementController>(hero->get_tobbinMovementController());
            Framework::IsAlive(movement))
            movement->BitStreamed();
        // The routine is started on the hero, not on this object, which is no script behaviour and
        // cannot run one.
        hero->StartCoroutine(FrameworkRoutine::Make(&DelayLoadLevel, hero));
    }
};

// Holds no state, so one static instance serves every level and every hero.
HeroItemUser g_HeroItemUser;
}

// Never null, even with no hero in play, and not the caller's to delete.
ItemUser* FindHeroItemUser()
{
    return &g_HeroItemUser;
}
}
