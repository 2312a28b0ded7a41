/*
 * Declares the view's cards, music and skip button to the script runtime as serialized fields.
 */
#include "Game/FrontEnd/CinemaSceneView.h"

SCRIPT_MEMBERS(Corvane::Speck::CinemaSceneView)
{
    SCRIPT_FIELD(m_cinemaCards);
    SCRIPT_FIELD(m_cinemaMusic);
    SCRIPT_FIELD(m_skipButton);
}
