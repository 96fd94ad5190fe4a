# A predator kills the player; the lose panel comes 5 s later with the game
# frozen; with no advertisement ready the skip waits greyed, a watched one skips.
set TimeMode int 0
set LevelCount int 7
until 120 expect PlayerKill 1
until 1 expect Fail 2
expect-active losePanel false
until 6 expect-active losePanel true
# the interstitial that comes with the lose panel is watched first
wait 4
ads unready
frames 30
expect LevelCount 7
expect level7 missing
expect-active losePanel true
ads ready
wait 2
click SkipLevel
until 10 expect level7 1
expect LevelCount 8
expect Chapter 1
expect Tutorial 0
until 15 expect-text levelNoText Level No : 8
