/*
 * Runs the hero's life: binding his parts, taking hits, stomping enemies, dying, reviving and
 * changing form with his level. Init must succeed before Update does anything. Hits from hit boxes
 * and from the character controller meet in the TakeDamage overloads, where an enemy is first
 * tested for a stomp; lethal damage leads to StartDeath, and DeathComplete later revives him at
 * the checkpoint or at home. UpdateCharacterStats turns the level into the active form. The dying
 * flag, the invulnerability clock and the list of recently met enemies keep one contact from
 * counting repeatedly.
 */
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/CharacterValueFloatKey.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"

#include <cmath>
#include <limits>

#include "Game/Characters/BaseCharacter.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/CharacterVFX.h"
#include "Game/Characters/HealthController.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/ICharacter.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Characters/TobbinCharacterControllerResizer.h"
#include "Game/Characters/TobbinCombatController.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Characters/TobbinVfx.h"
#include "Game/DoodadBase/CharacterControllerHitDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Items/PermaUpgrade.h"
#include "Game/Math/BoundsUtility.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Progress/CheckpointData.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
// Callbacks carry a plain function and a target, so the hero is cast back from the target here.
// The source is passed along so that the overload taking a doodad can tell enemies from other
// sources.
void CallTakeDamageFromHitBox(const CvCallback& callback, IDoodad* source, float damage)
{
    static_cast<Tobbin*>(callback.target)->TakeDamage(source, damage);
}

void CallUpdateCharacterStats(const CvCallback& callback)
{
    static_cast<Tobbin*>(callback.target)->UpdateCharacterStats();
}

void CallHandleInventoryEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<Tobbin*>(target)->HandleInventoryEvent(static_cast<InventoryEvent*>(record));
}

// A stomp is the hero landing on the enemy: he is not rising against it, and his feet are over
// its upper half. The two bodies pass through each other, so without this a hero hurt while
// inside a big enemy (walked into, or landed on) would count his hurt hop, and every bounce after
// it, as stomps. A fast fall may carry his feet past its middle within the step that brings them
// together, so the feet are taken where they were a step earlier.
bool ComesDownOnto(BaseController* hero, BaseController* enemy)
{
    // Vertical speed of the hero relative to the enemy: negative while he comes down onto it, and
    // 0 still counts. With the hero at -10, a resting enemy and a step of 0.02, the feet are taken
    // 0.2 above their present height.
    const float closing = hero->get_velocity().y - enemy->get_velocity().y;
    if (closing > 0.0f)
        return false;
    const float feetBefore = hero->get_bounds().get_min().y - closing * GameTime::get_fixedDeltaTime();
    return feetBefore >= enemy->get_bounds().get_center().y;
}
}

// Keeps the hero found last and searches the scene again only once that one is destroyed. The
// answer is null while there is no hero, and each call then searches again.
Tobbin* Tobbin::get_instance()
{
    if (!RevazErevav::ObjectRef<Tobbin>(m_instance).IsAlive())
        m_instance = FindObjectOfType<Tobbin>();
    return m_instance;
}

TobbinStats* Tobbin::RequiredStats()
{
    return Framework::Required(Framework::Required(get_instance())->get_stats());
}

// Clamps the index into the array: with four forms, -1 gives the first and 7 the last. Null only
// when there are no forms, or when the chosen slot is itself empty.
TobbinAnimationController* Tobbin::FormController(int32_t index) const
{
    if (m_tobbinAnimControllers == nullptr || m_tobbinAnimControllers->GetLength() == 0)
        return nullptr;
    const int32_t last = m_tobbinAnimControllers->GetLength() - 1;
    return (*m_tobbinAnimControllers)[index < 0 ? 0 : (index > last ? last : index)];
}

// Made on first use with just the name and the side he is on; the numbers stay unset until
// UpdateCharacterSheet copies them from the stats.
CharacterSheet* Tobbin::get_characterSheet()
{
    if (m_characterSheet == nullptr)
    {
        m_characterSheet = ScriptNew<CharacterSheet>();
        m_characterSheet->characterName = Framework::Text("Tobbin");
        m_characterSheet->isGoodGuy = true;
    }
    return m_characterSheet;
}

HitBox* Tobbin::get_hitBox()
{
    return Framework::IsAlive(m_tobbinAnimationController) ? m_tobbinAnimationController->get_hitBox() : nullptr;
}

CharacterVFX* Tobbin::get_characterVfx()
{
    return m_characterVfx;
}

Anim* Tobbin::get_characterAnimation()
{
    return Framework::IsAlive(m_tobbinAnimationController) ? m_tobbinAnimationController->get_characterAnimation()
                                                          : nullptr;
}

// One slot per form, in form order. Dead forms leave null in their slot, so callers must test each
// box.
ScriptArrayOf<HitBox*>* Tobbin::get_allHitBoxes()
{
    const int32_t count = m_tobbinAnimControllers != nullptr ? m_tobbinAnimControllers->GetLength() : 0;
    auto* boxes = ScriptNewArray<HitBox*>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        TobbinAnimationController* form = (*m_tobbinAnimControllers)[i];
        (*boxes)[i] = Framework::IsAlive(form) ? form->get_hitBox() : nullptr;
    }
    return boxes;
}

RevazErevav::Vector2 Tobbin::get_homeSpawnWorldPosition()
{
    if (!ServiceLocator::get_isEnabled())
        return get_position();
    // A slot that names no level the database knows (a fresh one names none) has the hero's own
    // place as home.
    LevelData* level = LevelStatistics::get_currentLevel();
    return level != nullptr ? level->get_startPosition() : get_position();
}

bool Tobbin::get_levelCleared() const
{
    LevelStatistics* statistics = LevelStatistics::get_instance();
    return Framework::IsAlive(statistics) && statistics->get_levelCleared();
}

bool Tobbin::get_isTobbinInvulnerable()
{
    // The clock is set to 0 by a hit or a revival and advanced by Update. The comparison includes
    // the limit: with a time of 1.5 he can be hurt only once more than 1.5 seconds have passed.
    if (m_invulnerabilityElapsedTime <= m_invulnerabilityTime || m_isDying)
        return true;
    // Missing stats count as level 0, which makes him invulnerable rather than failing further on.
    const int32_t level = m_tobbinStats != nullptr ? m_tobbinStats->get_level() : 0;
    if (level <= 0 || get_levelCleared() || bitstreamed || isBitForceActivated)
        return true;
    // A hero held still (a conversation, a scripted walk, the warp) cannot dodge, so nothing
    // hurts him until he is given back to the player.
    return Framework::IsAlive(m_tobbinMovementController) && !m_tobbinMovementController->get_allowInput();
}

void Tobbin::Init()
{
    // A second call does nothing until Exit clears the flag, so listeners are not added twice by
    // repeated starts.
    if (m_initted || !ServiceLocator::get_isEnabled())
        return;
    // A hero stored without his stats or his health cannot be bound: the error names the missing
    // part and nothing is subscribed, instead of a crash half-way through the binding.
    if (!Framework::IsAlive(m_tobbinStats) || !Framework::IsAlive(m_healthController))
    {
        Framework::LogError(Framework::RealTimeInBraces() + "Tobbin cannot be initialized without his " +
                            (Framework::IsAlive(m_tobbinStats) ? "HealthController" : "TobbinStats") + ".");
        return;
    }
    RevazErevav::GameObject* object = get_gameObject();
    if (object->get_layer() != TobbinLayers::_friendlyCharacterControllers)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Tobbin should have his character controller on layer " +
                              std::to_string(TobbinLayers::_friendlyCharacterControllers) + " instead of layer " +
                              std::to_string(object->get_layer()));
        object->set_layer(TobbinLayers::_friendlyCharacterControllers);
    }
    // Looked up after the layer is put right; stays null when the object has no such component.
    controllerResizer = object->GetComponent<TobbinCharacterControllerResizer>();
    m_statusEffectController = ScriptNew<StatusEffectController>();
    if (m_tobbinAnimControllers != nullptr)
        for (TobbinAnimationController* form : *m_tobbinAnimControllers)
            if (Framework::IsAlive(form))
                form->Init(this, m_tobbinMovementController, m_tobbinMaterials);
    ListenToHitboxes(true);
    m_isDying = false;
    // The stats start first because health takes its maximum from them. Both must be ready before
    // UpdateCharacterStats below, which treats a health of 0 as death.
    m_tobbinStats->Init();
    m_healthController->Init(static_cast<float>(m_tobbinStats->get_maxHealth()));
    m_tobbinStats->add_LevelChangeEvent(CvCallback::Make(&CallUpdateCharacterStats, this));
    m_initted = true;
    m_reversedControlsTime = 0.0f;
    m_jumpButtonPressedRecently = false;
    m_jumpButtonPressedRecentlyTimer = 0.0f;
    UpdateCharacterStats();
    if (Framework::IsAlive(m_tobbinMovementController))
        m_tobbinMovementController->Init();
    ListenToController(true);
    m_invulnerableList.clear();
    // The start counts as reaching a checkpoint. It is announced only now, with stats, health and
    // form in place, so listeners meet a complete hero.
    EventBus::get_instance()->Raise(ScriptNew<CheckpointReachedEvent>(this, InventoryService::Find(), nullptr));
    // The movement controller's first start leaves its machine off; this second one switches it
    // on, so it restarts with "START".
    if (Framework::IsAlive(m_tobbinMovementController))
        m_tobbinMovementController->Init();
}

// Advances the timers and remembers a recent jump press, which BounceOffEnemy reads to choose a
// higher bounce.
void Tobbin::Update()
{
    if (!m_initted)
        return;
    // This runs on engine time, while the other timers here use game time. It stops being lowered
    // once it is below 0.
    if (m_reversedControlsTime >= 0.0f)
        m_reversedControlsTime -= RevazErevav::Time::get_deltaTime();
    m_invulnerabilityElapsedTime += GameTime::get_deltaTime();
    m_statusEffectController->Update();
    if (ButtonInput::GetButton(ButtonCode::Jump))
    {
        // While the button is held the timer restarts each frame, so the limit is measured from
        // the release. With a limit of 0.12 and frames of 0.05, the timer stands at 0.05 in the
        // last held frame, then 0.10, then 0.15, and the press is forgotten in the second frame
        // after release.
        if (m_jumpButtonPressedRecently)
            m_jumpButtonPressedRecentlyTimer = 0.0f;
        else
            m_jumpButtonPressedRecently = true;
    }
    else if (!m_jumpButtonPressedRecently)
        return;
    m_jumpButtonPressedRecentlyTimer += GameTime::get_deltaTime();
    if (m_jumpButtonPressedRecentlyTimer >= m_jumpButtonPressedRecentlyLimit)
    {
        m_jumpButtonPressedRecently = false;
        m_jumpButtonPressedRecentlyTimer = 0.0f;
    }
}

// The last stage of the damage paths: takes the health, opens the invulnerability window and
// decides on death. It gives no knock-back; the overload with a source position adds that before
// coming here.
void Tobbin::TakeDamage(float damage)
{
    if (get_isTobbinInvulnerable() || get_levelCleared())
        return;
    // Only a hit that gets past the test above restarts the window, so hits arriving during it do
    // not prolong it.
    m_invulnerabilityElapsedTime = 0.0f;
    m_healthController->TakeDamage(damage);
    if (m_healthController->get_currentHealth() > 0.0f)
        return;
    // An automatic potion is used instead of dying; its use restores health. A potion the
    // inventory refuses to use (in a town) saves nobody.
    InventoryService* inventory = InventoryService::Find();
    ScriptString* potion = Framework::Text("AutoPotion");
    if (inventory != nullptr && inventory->GetQuantity(potion) > 0)
        inventory->UseItem(potion);
    // Health is read again, because the potion may have raised it above 0.
    if (m_healthController->get_currentHealth() <= 0.0f)
        StartDeath();
}

void Tobbin::TakeDamage(RevazErevav::Vector2 worldDamageSourcePosition, float damage)
{
    // Tested here as well as in the inner overload, since otherwise an invulnerable hero would
    // still be knocked about.
    if (get_isTobbinInvulnerable() || get_levelCleared())
        return;
    if (Framework::IsAlive(m_tobbinMovementController))
    {
        const RevazErevav::Vector2 at = get_position();
        // The vector points from the source to the hero: a hero at (5, 2) hit from (3, 2) gets (2,
        // 0), away from the source. It is given before the damage, because the damage may kill him
        // and stop his movement.
        m_tobbinMovementController->HitTaken(
            RevazErevav::Vector2(at.x - worldDamageSourcePosition.x, at.y - worldDamageSourcePosition.y));
    }
    TakeDamage(damage);
}

// Enemies go to TakeNpcDamage, where the contact may turn into a stomp. Anything else hurts from
// its position; a null source uses the hero's own place, so the knock-back vector is zero.
void Tobbin::TakeDamage(IDoodad* source, float damage)
{
    if (get_levelCleared())
        return;
    if (auto* npc = dynamic_cast<Npc*>(source))
    {
        TakeNpcDamage(npc, damage);
        return;
    }
    TakeDamage(source != nullptr ? source->get_position() : get_position(), damage);
}

// Settles one contact with an enemy, in a fixed order: ignore a dying or recently met enemy, then
// try the stomp, then ignore a spawning enemy, then hurt the hero. Because the stomp comes first,
// a spawning enemy can be stomped although it cannot hurt him.
void Tobbin::TakeNpcDamage(Npc* damageSource, float damage)
{
    if (Framework::Required(damageSource)->get_isDying() || get_levelCleared() || IsInvulnerable(damageSource))
        return;
    if (IsBouncingOn(damageSource))
    {
        // The amount the enemy would have dealt is turned back on it.
        damageSource->TakeDamage(static_cast<IDoodad*>(this), damage);
        // The entry makes the pair ignore each other for a quarter second; without it, the
        // overlapping bodies would count the same stomp again on the next contact.
        m_invulnerableList.push_back(ScriptNew<CharacterValueFloatKey>(damageSource, GameTime::get_gameTime()));
        BounceOffEnemy(damageSource);
        return;
    }
    MovementController* enemyMovement = damageSource->get_movementController();
    if (Framework::IsAlive(enemyMovement) && enemyMovement->get_isSpawning())
        return;
    // Noted before the damage is tried, so the enemy is ignored for that time even when the hero's
    // own invulnerability refuses the hit.
    m_invulnerableList.push_back(ScriptNew<CharacterValueFloatKey>(damageSource, GameTime::get_gameTime()));
    InventoryService* inventory = InventoryService::Find();
    // Owning at least one ring halves enemy damage, for example 1 to 0.5; further rings do not
    // halve it again.
    if (inventory != nullptr && inventory->GetQuantity(Framework::Text(PermaUpgrade::PowerRing)) > 0)
        damage /= 2.0f;
    TakeDamage(damageSource->get_position(), damage);
}

// Handles the hero's controller touching another one. The enemy component may sit on a parent of
// the touched object, so the search climbs until it finds one or runs out of parents.
void Tobbin::HandleControllerHit(ICharacterController* c)
{
    RevazErevav::GameObject* other = c != nullptr ? c->get_gameObject() : nullptr;
    Npc* npc = nullptr;
    for (RevazErevav::Transform* at = Framework::IsAlive(other) ? other->get_transform() : nullptr;
         npc == nullptr && Framework::IsAlive(at); at = at->get_parent())
        npc = at->get_gameObject()->GetComponent<Npc>();
    if (npc == nullptr || npc->get_isDying() || IsInvulnerable(npc))
        return;
    if (IsBouncingOn(npc))
    {
        npc->TakeDamage(static_cast<IDoodad*>(this), 1.0f);
        m_invulnerableList.push_back(ScriptNew<CharacterValueFloatKey>(npc, GameTime::get_gameTime()));
        BounceOffEnemy(npc);
        return;
    }
    // An enemy whose combat is switched off can be stomped but does not hurt by touch. This call
    // ends in TakeNpcDamage, which repeats the tests and adds the list entry itself, so none is
    // added here.
    if (Framework::IsAlive(npc->combatController) && npc->combatController->get_isEnabled())
        TakeDamage(npc, 1.0f);
}

// Decides whether a contact is a stomp. Cheap refusals come first: an enemy that is dead, not
// bounceable or spikey, or a dying hero. Movement is tested next, and box overlap last. It changes
// nothing, so callers deal the damage and start the bounce.
bool Tobbin::IsBouncingOn(Npc* npcThatHitTobbin)
{
    if (!Framework::IsAlive(npcThatHitTobbin) || !npcThatHitTobbin->get_isBounceable() || m_isDying)
        return false;
    CharacterSheet* sheet = npcThatHitTobbin->get_characterSheet();
    if (sheet != nullptr && sheet->spikey)
        return false;
    MovementController* enemyMovement = npcThatHitTobbin->get_movementController();
    BaseController* enemy = Framework::IsAlive(enemyMovement) ? enemyMovement->get_controller() : nullptr;
    BaseController* hero =
        Framework::IsAlive(m_tobbinMovementController) ? m_tobbinMovementController->get_controller() : nullptr;
    if (!Framework::IsAlive(enemy) || !Framework::IsAlive(hero))
        return false;
    // With this setting, falling faster than the enemy is enough, and the ground, height and
    // overlap tests below are skipped.
    if (m_bounceOnFall && hero->get_velocity().y < enemy->get_velocity().y)
        return true;
    // A hero with ground beneath him is walking into the enemy, not landing on it.
    if (hero->get_hitBelow())
        return false;
    if (!ComesDownOnto(hero, enemy))
        return false;
    // The hero's feet: the lowest third of its box, deep enough to meet any depth.
    auto feetOf = [hero](RevazErevav::Bounds bounds) {
        // For a box 2 high with its bottom at y = 1, the centre is 1.33 and the height 0.66, so
        // the feet reach from 1 to 1.66. The x comes from the hero's position, not from the centre
        // of the box.
        const RevazErevav::Vector3 size = bounds.get_size();
        return RevazErevav::Bounds(
            RevazErevav::Vector3(hero->get_position().x, bounds.get_min().y + 0.165f * size.y, bounds.get_center().z),
            RevazErevav::Vector3(size.x, 0.33f * size.y, 100.0f));
    };
    if (BoundsUtility::Intersect2D(feetOf(hero->get_bounds()), enemy->get_bounds()))
        return true;
    // The controllers offer two sets of bounds. The second is tried only when the first shows no
    // overlap, so either is enough for a stomp.
    if (BoundsUtility::Intersect2D(feetOf(hero->get_physxBounds()), enemy->get_physxBounds()))
    {
        Framework::LogInfo("Passed second intersect test!");
        return true;
    }
    return false;
}

// Bounces at once, high if jump was pressed recently and 1.5 otherwise, then starts a watch that
// lets a slightly late press still earn the high bounce.
void Tobbin::BounceOffEnemy(Npc*)
{
    TobbinMovementController* movement = m_tobbinMovementController;
    if (movement != nullptr)
        movement->Bounce(m_jumpButtonPressedRecently ? GetSuperBounceAmount() : 1.5f, m_jumpButtonPressedRecently);
    // Only one watch may run: the start time is a single field, so an older watch would measure
    // itself against the new stomp.
    if (m_checkJumpButtonTiming != nullptr)
        StopCoroutine(m_checkJumpButtonTiming);
    m_checkJumpButtonTimingStart = GameTime::get_gameTime();
    m_checkJumpButtonTiming = FrameworkRoutine::Make(&CheckJumpButtonTiming, this);
    StartCoroutine(m_checkJumpButtonTiming);
}

// One step of the watch. It yields while jump is up and ends by returning false, either when the
// delay has passed or after one high bounce. A button already held at the first step triggers that
// bounce at once.
bool Tobbin::CheckJumpButtonTiming(FrameworkRoutine& routine)
{
    auto* hero = static_cast<Tobbin*>(routine.self);
    if (GameTime::get_gameTime() - hero->m_checkJumpButtonTimingStart > hero->m_jumpOverEnemyDelay)
        return false;
    if (!ButtonInput::GetButton(ButtonCode::Jump))
        return routine.Yield(0, nullptr);
    if (TobbinMovementController* movement = hero->m_tobbinMovementController)
    {
        // Set before Bounce, as it concerns the jump that this call starts.
        movement->disableNextJumpSfx = true;
        movement->Bounce(hero->GetSuperBounceAmount(), false);
    }
    return false;
}

void Tobbin::ListenToController(bool listen)
{
    // One static function serves both adding and removing, so the callback made for removal names
    // the same function and target as the one added.
    static auto handler = +[](const CvCallback& callback, ICharacterController* other) {
        static_cast<Tobbin*>(callback.target)->HandleControllerHit(other);
    };
    // The old subscription is dropped first, from the controller remembered at that time. This
    // keeps repeated calls from subscribing twice and still reaches the right one if the movement
    // component has changed its controller.
    if (Framework::IsAlive(m_listenedController))
        m_listenedController->remove_HitControllerEvent(CvCallback::Make(handler, this));
    m_listenedController = nullptr;
    BaseController* controller =
        Framework::IsAlive(m_tobbinMovementController) ? m_tobbinMovementController->get_controller() : nullptr;
    if (listen && Framework::IsAlive(controller))
    {
        controller->add_HitControllerEvent(CvCallback::Make(handler, this));
        m_listenedController = controller;
    }
}

// Tells whether this enemy was met within the last 0.25 game seconds, and clears out old entries
// on the way. An entry made at 10.0 holds until just before 10.25.
bool Tobbin::IsInvulnerable(ICharacter* character)
{
    const float now = GameTime::get_gameTime();
    bool found = false;
    // Runs from the back so that erasing an entry does not shift those still to be visited. It
    // goes on after a match so that the remaining old entries are dropped too.
    for (size_t i = m_invulnerableList.size(); i-- > 0;)
    {
        CharacterValueFloatKey* entry = m_invulnerableList[i];
        if (!(entry->get_flt() + 0.25f > now))
        {
            m_invulnerableList.erase(m_invulnerableList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        found = found || entry->get_character() == character;
    }
    return found;
}

// Height of a high bounce: 5.25 up to level 1, or without stats, and 4.25 above it. Holding run
// together with left or right adds 0.5, so a running hero at level 2 gets 4.75.
float Tobbin::GetSuperBounceAmount()
{
    const int32_t level = m_tobbinStats != nullptr ? m_tobbinStats->get_level() : 0;
    float height = level <= 1 ? 5.25f : 4.25f;
    if (ButtonInput::GetButton(ButtonCode::Run) &&
        (ButtonInput::GetButton(ButtonCode::Left) || ButtonInput::GetButton(ButtonCode::Right)))
        height += 0.5f;
    return height;
}

// Shuts the hero down once per death: movement, hit box and combat stop, then the death is
// announced. DeathComplete is what brings him back.
void Tobbin::StartDeath()
{
    if (m_isDying)
        return;
    // Without his health the hero cannot die: the null reference is raised before anything changes.
    HealthController* health = Framework::Required(m_healthController);
    if (Framework::IsAlive(m_characterVfx))
        m_characterVfx->Death();
    // Set before the health is emptied below, so anything that answers the health change by asking
    // for death again is turned away at the top.
    m_isDying = true;
    if (Framework::IsAlive(m_tobbinMovementController))
        m_tobbinMovementController->Kill();
    if (HitBox* box = get_hitBox())
        box->Disable(true);
    if (Framework::IsAlive(m_combatController))
        m_combatController->set_enabled(false);
    // Death can be started with health left, so the largest float is dealt to use up whatever
    // remains.
    health->TakeDamage(std::numeric_limits<float>::max());
    IRoomView* room = IRoomView::get_active();
    // Announced last, when his parts are already stopped. The room may be null if none is active,
    // so listeners must allow for that.
    EventBus::get_instance()->Raise(ScriptNew<TobbinDeathEvent>(room != nullptr ? room->get_room() : nullptr));
}

void Tobbin::DeathComplete()
{
    Revive();
}

// Undoes StartDeath and puts the hero back in the level. The order matters: health is refilled and
// the dying flag cleared before UpdateCharacterStats, which would otherwise start his death again
// or find it still running.
void Tobbin::Revive()
{
    if (Framework::IsAlive(m_characterVfx))
        m_characterVfx->Revive();
    // Exit and Init together restart the stats; the checkpoint's level is applied afterwards by
    // GoToCheckpoint.
    m_tobbinStats->Exit();
    m_tobbinStats->Init();
    m_healthController->Heal(m_healthController->get_maxHealth());
    if (Framework::IsAlive(m_tobbinMovementController))
        m_tobbinMovementController->Respawn();
    // Gives him a fresh invulnerability window on his return, as after a hit.
    m_invulnerabilityElapsedTime = 0.0f;
    m_isDying = false;
    if (HitBox* box = get_hitBox())
        box->Disable(false);
    if (Framework::IsAlive(m_combatController))
        m_combatController->set_enabled(true);
    GoToCheckpoint();
    // Comes after GoToCheckpoint, which may change the level, so the form chosen is the one for
    // the restored level.
    UpdateCharacterStats();
    ICameraView* camera = ICameraView::get_current();
    if (IsViewAlive(camera))
        camera->set_followTobbin(true);
}

// Restores the level limit, place and level from the last checkpoint, or sends the hero home when
// none has been reached. The limit is restored whenever checkpoint data exists, even if he then
// goes home.
void Tobbin::GoToCheckpoint()
{
    // Without the level's statistics there is no checkpoint: the hero goes home.
    LevelStatistics* statistics = LevelStatistics::get_instance();
    const bool live = Framework::IsAlive(statistics);
    CheckpointData* checkpoint = live ? statistics->get_lastCheckpointData() : nullptr;
    if (checkpoint != nullptr)
        m_tobbinStats->set_maxLevel(checkpoint->maxLevel);
    if (live && statistics->get_isCheckpointReached() && checkpoint != nullptr)
    {
        get_transform()->set_position(
            RevazErevav::Vector3(checkpoint->tobbinPosition.x, checkpoint->tobbinPosition.y, 0.0f));
        // The difference is walked one level at a time, and at most one of the loops runs. Saved
        // level 3 with present level 1 gives 2, so two steps up; saved 1 with present 3 gives -2,
        // so two steps down.
        const int32_t steps = checkpoint->tobbinLevel - m_tobbinStats->get_level();
        for (int32_t i = 0; i < steps; ++i)
            m_tobbinStats->LevelUp();
        for (int32_t i = 0; i > steps; --i)
            m_tobbinStats->LevelDown();
    }
    else
        GoHome();
    // The hero must already stand at his new place, because the reload enters the room that holds
    // him.
    if (IWorldView* world = IWorldView::get_active())
        world->ReloadCurrentRoom();
    if (Framework::IsAlive(m_tobbinMovementController))
        m_tobbinMovementController->Idle();
}

void Tobbin::GoHome()
{
    const RevazErevav::Vector2 home = get_homeSpawnWorldPosition();
    get_transform()->set_position(RevazErevav::Vector3(home.x, home.y, 0.0f));
    if (Framework::IsAlive(m_tobbinMovementController))
        m_tobbinMovementController->Idle();
}

// Cuts the amount to what is missing: at 30 of 40, healing 20 gives 10. A very large amount
// therefore means a full heal, which HandleInventoryEvent relies on. Nothing is healed once the
// level is cleared.
void Tobbin::Heal(int32_t amount)
{
    if (get_levelCleared())
        return;
    HealthController* health = Framework::Required(m_healthController);
    const float current = health->get_currentHealth();
    const float maximum = health->get_maxHealth();
    float heal = static_cast<float>(amount);
    if (current + heal > maximum)
        heal = maximum - current;
    health->Heal(heal);
}

// Only the doodad now held can clear itself. If the hero enters A, then B, and then leaves A, B
// stays available; a plain reset would lose it.
void Tobbin::SetCanInteract(IInteractive* doodad, bool tf)
{
    if (tf)
        m_canInteract = doodad;
    else if (m_canInteract == doodad)
        m_canInteract = nullptr;
}

void Tobbin::UpdateCharacterSheet()
{
    CharacterSheet* sheet = get_characterSheet();
    sheet->baseDamage = m_tobbinStats->get_baseDamage();
    sheet->speed = m_tobbinStats->get_speed();
    sheet->maxHealth = m_tobbinStats->get_maxHealth();
    // Health is told only when the maximum differs, so a refresh without a change leaves it alone.
    if (m_healthController->get_maxHealth() != static_cast<float>(sheet->maxHealth))
        m_healthController->SetMaxHealth(static_cast<float>(sheet->maxHealth));
}

// Brings the hero into line with his stats: the sheet and maximum health first, then the form for
// his level. Init, Revive and the stats' level change all call it. With no health left it starts
// his death and leaves the form as it is.
void Tobbin::UpdateCharacterStats()
{
    if (m_healthController->get_currentHealth() <= 0.0f)
    {
        StartDeath();
        return;
    }
    UpdateCharacterSheet();
    const int32_t count = m_tobbinAnimControllers != nullptr ? m_tobbinAnimControllers->GetLength() : 0;
    if (count == 0)
        return;
    const int32_t level = m_tobbinStats->get_level();
    // Level 1 uses form 0, and the result is kept inside the array: with four forms, level 3 gives
    // 2, level 0 gives 0 and level 9 gives 3.
    const int32_t index = level - 1 < 0 ? 0 : (level - 1 > count - 1 ? count - 1 : level - 1);
    if (Anim* current = get_characterAnimation())
    {
        // Clip and time are saved before the switch, because get_characterAnimation answers for
        // the active form. After the switch the same getter gives the new form, which carries on
        // from that point.
        evoInterruptedClip = current->get_currentClip();
        normalizedInterrupedClipTime = current->get_normalizedTime();
    }
    m_tobbinAnimationController = (*m_tobbinAnimControllers)[index];
    for (TobbinAnimationController* form : *m_tobbinAnimControllers)
    {
        if (!Framework::IsAlive(form))
            continue;
        // Every other living form is switched off, not just the previous one, so one form at most
        // stays active whatever their state was before.
        if (form == m_tobbinAnimationController)
            form->ActivateAnimController();
        else
            form->DeactivateAnimController();
    }
    // Plays only when the form index rises. Losing a level is silent, and so is a level beyond the
    // last form, where the index stays the same.
    if (previousAnimIndex < index)
        Corvane::Audio::AudioManager::PlayOneShot(m_evolveSfx);
    if (Anim* next = get_characterAnimation())
        next->SetNormalizedTime(evoInterruptedClip, normalizedInterrupedClipTime);
    RecenterEffects();
    previousAnimIndex = index;
}

void Tobbin::RecenterEffects()
{
    TobbinVfx* effects = Framework::IsAlive(m_characterVfx) ? m_characterVfx : nullptr;
    MovementController* movement = get_movementController();
    BaseController* controller = Framework::IsAlive(movement) ? movement->get_controller() : nullptr;
    if (effects != nullptr && controller != nullptr)
        effects->Recenter(controller->get_position());
}

// Covers the boxes of all forms, not only the active one, so a change of form needs no new
// subscription. Removal must name the same function and target as the adding.
void Tobbin::ListenToHitboxes(bool tf)
{
    ScriptArrayOf<HitBox*>* boxes = get_allHitBoxes();
    for (HitBox* box : *boxes)
    {
        if (!Framework::IsAlive(box))
            continue;
        if (tf)
        {
            box->Init(this);
            box->add_GotHit(CvCallback::Make(&CallTakeDamageFromHitBox, this));
        }
        else
            box->remove_GotHit(CvCallback::Make(&CallTakeDamageFromHitBox, this));
    }
}

// Listening follows the enabled state rather than Init, so an event can arrive before the hero is
// bound; HandleInventoryEvent tests his parts for that reason.
void Tobbin::OnEnable()
{
    EventBus::get_instance()->AddListener<InventoryEvent>(EventBusHandler::Make(&CallHandleInventoryEvent, this));
}

void Tobbin::OnDisable()
{
    EventBus::get_instance()->RemoveListener<InventoryEvent>(EventBusHandler::Make(&CallHandleInventoryEvent, this));
}

void Tobbin::HandleInventoryEvent(InventoryEvent* e)
{
    if (Framework::Utf8(e->get_itemId()) != "heartPiece" || m_tobbinStats == nullptr ||
        !Framework::IsAlive(m_healthController))
        return;
    const int32_t maxHealth = m_tobbinStats->get_maxHealth();
    Framework::LogInfo("Tobbin is setting max health to " + std::to_string(maxHealth));
    // The maximum is raised before the heal, which is limited by it; the other way round, the new
    // part would stay empty.
    m_healthController->SetMaxHealth(static_cast<float>(maxHealth));
    Heal(std::numeric_limits<int32_t>::max());
}

// Passes a contact with a plain collider to each hit doodad on that object, as one object may
// carry several. Contacts between characters go through HandleControllerHit instead.
void Tobbin::OnControllerColliderHit(RevazErevav::ControllerColliderHit* hit)
{
    RevazErevav::GameObject* other = hit != nullptr && hit->get_collider() != nullptr ? hit->get_gameObject() : nullptr;
    if (!Framework::IsAlive(other))
        return;
    for (CharacterControllerHitDoodad* doodad : *other->GetComponents<CharacterControllerHitDoodad>())
        if (Framework::IsAlive(doodad))
            doodad->HandleHit(get_gameObject());
}

void Tobbin::Exit()
{
    if (RevazErevav::Debug::get_isDebugBuild() && get_characterSheet()->isGoodGuy)
        Framework::LogInfo(Framework::EngineTimePrefix() + Framework::Utf8(get_characterSheet()->characterName) +
                           " Exit() being run.");
    // Stops Update at once and lets a later Init bind the hero again.
    m_initted = false;
    ListenToHitboxes(false);
    ListenToController(false);
    if (Framework::IsAlive(m_tobbinAnimationController))
        m_tobbinAnimationController->Exit();
    if (Framework::IsAlive(m_tobbinStats))
        m_tobbinStats->Exit();
}
}

// Registers the fields and methods that the script side can reach by name. Fields marked
// NotSerialized hold running state and are not stored with the object.
SCRIPT_MEMBERS(Corvane::Speck::Tobbin)
{
    SCRIPT_FIELD(m_tobbinStats);
    SCRIPT_FIELD(m_tobbinAnimationController);
    SCRIPT_FIELD(m_tobbinMovementController);
    SCRIPT_FIELD(m_combatController);
    SCRIPT_FIELD(m_invulnerabilityTime);
    SCRIPT_FIELD(m_healthController);
    SCRIPT_FIELD(m_evolveSfx);
    SCRIPT_FIELD(m_bounceOnFall);
    SCRIPT_FIELD(m_characterVfx);
    SCRIPT_FIELD(m_tobbinAnimControllers);
    SCRIPT_FIELD(offset);
    SCRIPT_FIELD(m_tobbinMaterials);
    SCRIPT_FIELD(m_jumpOverEnemyDelay);
    SCRIPT_FIELD(m_invulnerabilityElapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_statusEffectController).Private().NotSerialized();
    SCRIPT_STATIC_FIELD(m_instance).Private();
    SCRIPT_FIELD(m_characterSheet).Private().NotSerialized();
    SCRIPT_FIELD(m_isDying).Private().NotSerialized();
    SCRIPT_FIELD(m_initted).Private().NotSerialized();
    SCRIPT_FIELD(m_reversedControlsTime).Private().NotSerialized();
    SCRIPT_FIELD(m_jumpButtonPressedRecentlyTimer).Private().NotSerialized();
    SCRIPT_FIELD(m_jumpButtonPressedRecently).Private().NotSerialized();
    SCRIPT_FIELD(controllerResizer).Private().NotSerialized();
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(Update);
    // The cast picks one of several overloads, which the plain macro cannot do. Under this name
    // scripts reach the version without a source, so it gives no knock-back.
    builder.Method<static_cast<void (Corvane::Speck::Tobbin::*)(float)>(&Corvane::Speck::Tobbin::TakeDamage)>(
        "TakeDamage");
    SCRIPT_METHOD(GetSuperBounceAmount);
    SCRIPT_METHOD(TakeNpcDamage);
    SCRIPT_METHOD(HandleControllerHit);
    SCRIPT_METHOD(IsBouncingOn);
    SCRIPT_METHOD(StartDeath);
    SCRIPT_METHOD(DeathComplete);
    SCRIPT_METHOD(Revive);
    SCRIPT_METHOD(GoToCheckpoint);
    SCRIPT_METHOD(GoHome);
    builder.Method<static_cast<void (Corvane::Speck::Tobbin::*)(int32_t)>(&Corvane::Speck::Tobbin::Heal)>("Heal");
    SCRIPT_METHOD(UpdateCharacterStats);
    SCRIPT_METHOD(UpdateCharacterSheet);
    SCRIPT_METHOD(ListenToHitboxes);
    SCRIPT_METHOD(ReverseControls);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(HandleInventoryEvent);
    SCRIPT_METHOD(OnControllerColliderHit);
    SCRIPT_METHOD(Exit);
    SCRIPT_METHOD(get_isDying);
    SCRIPT_METHOD(get_tobbinVfx);
    SCRIPT_METHOD(get_isTobbinInvulnerable);
    SCRIPT_METHOD(get_totalInvulnerabilityTime);
    SCRIPT_METHOD(get_playerControlsReversed);
    SCRIPT_METHOD(get_isBitForceActivated);
    SCRIPT_METHOD(set_isBitForceActivated);
    SCRIPT_METHOD(get_bitstreamed);
    SCRIPT_METHOD(set_bitstreamed);
}
