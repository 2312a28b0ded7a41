#include "Game/Presentation/Audio/AudioSingletonData.h"

SCRIPT_MEMBERS(Corvane::Speck::AudioSingletonData)
{
    // The table's rows are kept in the scene that holds it.
    builder.Serializable();
    SCRIPT_FIELD(m_id);
    SCRIPT_FIELD(m_clip);
}
