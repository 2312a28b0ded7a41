// The platform's game service kit, looked up once at run time by class name. Linux has no
// game kit: the lookup finds none of its classes, so everything built on it answers as absent.
// Includes nothing of the engine.
#pragma once

// Each class is null when the kit lacks it.
struct GameKitClasses
{
    void* leaderboardViewController = nullptr;
    void* score = nullptr;
    void* achievement = nullptr;
    void* achievementDescription = nullptr;
    void* leaderboard = nullptr;
    void* player = nullptr;
    void* achievementViewController = nullptr;
    void* localPlayer = nullptr;
};

// Opens the kit and looks its classes up, once per process; later calls answer the same record.
const GameKitClasses& LoadGameKit();
// The lookup ran (whether or not it found the kit).
bool IsGameKitLookupDone();
