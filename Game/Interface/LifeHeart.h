// A heart of the life display: full, half or empty.
#pragma once

#include "Game/Presentation/CvSprite.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class LifeHeart : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LifeHeart, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LifeHeart")
public:
    void Awake() { set_pctFilled(0.0f); }
    float get_pctFilled() const { return m_pctFilled; }
    // Shows the picture of exactly 1, 0.5 or 0; any other value hides all three.
    void set_pctFilled(float value);
    float get_alpha() const { return m_alpha; }
    void set_alpha(float value);

    CvSprite* m_filledHeartSprite = nullptr;
    CvSprite* m_emptyHeartSprite = nullptr;
    CvSprite* m_halfHeartSprite = nullptr;
    float m_alpha = 1.0f;
    float m_pctFilled = 0.0f;
};
}
