// CombatText: the floating number or text over a character that shows damage, healing or a gain.
// It rises with an exponential ease-out over its lifetime, shakes in its first half when asked,
// stays opaque for half a second and then fades, and a damage that was changed counts from the hit
// to the damage dealt while it grows or shrinks; it destroys itself when its lifetime ends.
#pragma once

#include "Game/Framework/UI/CvUITxt.h"

class CombatText : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CombatText, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CombatText")
public:
    // Without a parent, under the main camera at the hero's position.
    void Awake();
    void Update();
    // "-" and the original damage, counting to the actual one.
    void Init(int32_t originalDamageAmount, int32_t actualDamageAmount, RevazErevav::Transform* transformToFollow,
              bool shake);
    // "+" and the amount healed.
    void Init(int32_t healAmount, RevazErevav::Transform* transformToFollow);
    void DisplayString(ScriptString* text, RevazErevav::Transform* transformToFollow);
    // "+", the amount and " px".
    void XP(int32_t xpAmount, RevazErevav::Transform* transformToFollow);
    int32_t get_originalDam() const { return originalDam; }
    int32_t get_actualDam() const { return actualDam; }

    CvUITxt* combatText = nullptr;
    float floatHeight = 0.0f;
    float floatTime = 0.0f;
    float shakeDistance = 0.0f;
    RevazErevav::Vector3 m_lastKnownPosition{};
    RevazErevav::Vector3 m_originalScale{};
    float m_elapsedTime = 0.0f;
    RevazErevav::Transform* m_transformToFollow = nullptr;
    bool m_grow = false;
    bool m_shrink = false;
    bool m_shake = false;
    bool m_damage = false;
    int32_t originalDam = 0;
    int32_t actualDam = 0;

private:
    void Follow(RevazErevav::Transform* transformToFollow);
    void Show(const std::string& text);
};
