// Finding active game objects by tag through the tagged active list, and the main camera.
// Uses the game objects' active lists and the tag registry's numbers.
#pragma once

#include <cstdint>
#include <vector>

class Component;
class GameObject;

// The first game object of the tagged active list with the tag; tag 0 never finds anything.
GameObject* FindGameObjectWithTag(uint32_t tag);
void FindGameObjectsWithTag(uint32_t tag, std::vector<GameObject*>& output);
// Among the game objects tagged "MainCamera", the first whose Camera is enabled.
Component* FindMainCamera();
