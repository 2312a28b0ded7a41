// Bone-animated characters in the demo data: an object {"localID": n, "boneCharacter": {...}}
// becomes the character's objects (Tools/BoneCharacterBuilder), their local ids from n on, so
// the ids after n must be free for as many objects as the character has. Its atlas image is
// handed to the image source in memory.
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
// Runs before the image and script sources are expanded, which complete what it writes.
bool ExpandBoneCharacterSources(SerializedTools::Json& objects, std::string& error);
}
