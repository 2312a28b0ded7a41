// Connects the player's start-up, frame, pause, focus and shut-down functions to the host
// interface's engine side (PlayerEntryPoints), with the input frame step, and puts the input
// modules' frame steps into the player loop (native message delivery, the GUI event queue's
// clear) and the input shut-down into the player's clean-up. The program calls it once before
// the host starts.
#pragma once

// Fills the player's members of the installed entry points and keeps the others.
void InstallPlayerEntryPoints();
