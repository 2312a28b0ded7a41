// What the two vine barriers share: their art made under its parent and started idle, the break
// (hit box and blocker off, the break-apart clip and sound) and the countdown to their removal on
// the engine clock, which runs while the game is paused as well.
#pragma once

namespace RevazErevav
{
class AudioClip;
class Collider;
class GameObject;
class Transform;
}

namespace Corvane::Speck
{
struct Anim;
class CvAnim;
class HitBox;

namespace VinesArt
{
constexpr const char* kIdleClip = "idle";
constexpr const char* kBreakApartClip = "breakApart";

// The prefab's copy under `parent` at its origin, scale 1, playing "idle".
Anim* Make(CvAnim* prefab, RevazErevav::Transform* parent);
// Switches the hit box and the blocker off, plays the break and its sound; the clip's length.
float Break(HitBox* hitBox, RevazErevav::Collider* blocker, Anim* art, RevazErevav::AudioClip* sound);
// The time the broken vines stand: the clip's length, or 0 with a warning naming the vines' class
// and object when that length is no number or below zero (they would stand for good).
float UsableBreakTime(float length, const char* className, RevazErevav::GameObject* vines);
// Adds the engine's frame time after a break; true once past the clip's length.
bool CountDown(float& elapsedTime, float totalTime);
}
}
