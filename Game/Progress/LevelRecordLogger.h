// Records the level in play when its end is reached.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class LevelRecordLogger : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LevelRecordLogger, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "LevelRecordLogger")
public:
    void OnEnable();
    void OnDisable();
    void OnLevelEndReached(ScriptObject* record);
};
}
