// The engine-wide steps of the player's start-up and shut-down: the start without graphics, the
// graphics-dependent start (with the version banner) and the final clean-up, which destroys every
// object in a fixed order. Builds on StartEngine and ShutdownEngine.
#pragma once

// The object model, the manager context, the class initialisation and the scripting runtime
// (StartEngine), then the screen manager and the GUI manager. False when the engine was
// started before.
bool InitializeEngine();
// Once: prints "Initialize engine version: 4.6.5f1 (c2bb1d7d067c)", starts the job scheduler
// and the graphics-dependent tables, then runs the graphicsInitialized callbacks. A second call
// returns true and does nothing.
bool InitializeEngineGraphics();
bool IsEngineGraphicsInitialized();
// Waits for the device, destroys every object (CleanupAllObjects), then the classes and the
// engine's services (ShutdownEngine).
void CleanupEngine();

// Destroys the scene objects, then deletes the assets, the global managers (slots 21 down to 1)
// and whatever remains, each pass on a fresh list of ids so that objects an earlier step took
// along are skipped.
void CleanupAllObjects();
