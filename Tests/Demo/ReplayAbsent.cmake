# Texts no replay may print, at any size, beside each replay's own "absent" list (included by
# CheckReplay.cmake). A script exception of any kind names itself "...Exception".
set(REPLAY_ABSENT
  "Exception"
  "Error calling"
  "Could not find method"
  "Missing Ledge bone"
  "Why are we attempting to make a new hudHearts"
  "Unable to find type [RevazErevav.dll]RevazErevav.CacheIndex"
  "Unable to find type [RevazErevav.dll]RevazErevav.SkeletonBone"
  "The resource Sprites-Default.mat could not be loaded from the resource file!"
  "Found no dialogue portrait for portraitId"
  "Missing sound effect on "
  "Could not find item with id "
  "Could not find icon "
  "Found no icon for item id "
  "Destroy effect is not set for projectile"
  "detected it was trying to attack itself."
  "RoomWater is missing splash prefab."
  "ButtonLog:Update()"
  "has a missing placement at index")

# Lines a player's terminal should not show, still printed today while their causes are mended
# (none now). Once a replay run no longer prints one, move it up into REPLAY_ABSENT. To see which
# still print:
#   BRAMBLETON_REPLAY_NOISE=ON ctest --test-dir build -R Replay
# refuses these too in that run.
set(REPLAY_NOISE)
