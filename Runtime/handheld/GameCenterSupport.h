// What the game-service bridge's files share: the kit's classes, script strings and record
// arrays, the dates of the system log lines, the system version tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/GameService/GameKit.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingGlue.h"

struct CommonScriptingClasses;

namespace game_center
{
// The kit's classes; the first request looks the kit up.
const GameKitClasses& Kit();
// Null before the scripting manager exists.
const CommonScriptingClasses* CommonClasses();

ScriptString* NewString(const std::string& text);
// A script array of one of the bridge's record classes, elements zeroed; null when the class
// is not loaded.
ScriptArray* NewRecordArray(ScriptingClassPtr recordClass, int32_t length);
template <class Record>
Record& RecordAt(ScriptArray* array, int32_t index)
{
    return *reinterpret_cast<Record*>(static_cast<char*>(array->GetData()) +
                                      static_cast<std::ptrdiff_t>(index) * static_cast<std::ptrdiff_t>(sizeof(Record)));
}

// Whole seconds since 1970 as the records hold them, kept within 32 bits (NaN is 0).
int32_t WholeSeconds(double secondsSince1970);
// A date as the system log shows it: "2015-03-01 12:00:00 +0000".
std::string DateDescription(double secondsSince1970);
const char* ErrorDescription(const GKError* error);

bool SystemVersionAtLeast5();

// The achievement cache and the banner flag as at process start.
void ForgetAchievementState();
}
