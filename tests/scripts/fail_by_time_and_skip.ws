# Time mode: nobody shoots, the countdown runs out and fails the level; the
# skip marks the classic key of the level, never the time-mode one.
set TimeMode int 1
set LevelCount int 3
until 200 expect-active losePanel true
expect PlayerKill 0
expect Fail missing
# the interstitial that comes with the lose panel is watched first
wait 4
click SkipLevel
until 10 expect level3 1
expect TimeLevel3 missing
expect LevelCount 4
until 15 expect-text levelNoText Level No : 4
