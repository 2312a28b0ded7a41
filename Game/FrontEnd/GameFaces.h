// The game's wiring: every face through which a lower area asks an upper one, told in one list how
// its answer is found. The program installs them where the game starts and takes them back where
// it stops; the game's test program does the same around its tests.
#pragma once

namespace Corvane::Speck
{
void InstallGameFaces();
// Every face back to unanswered, as before InstallGameFaces.
void UninstallGameFaces();
}
