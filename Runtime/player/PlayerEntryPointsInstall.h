// Connects the player's start-up, frame, pause, focus and shut-down functions to the host
// interface's engine side (PlayerEntryPoints). The program calls it once before the host starts.
#pragma once

// Fills the player's members of the installed entry points and keeps the others.
void InstallPlayerEntryPoints();
