# A level lost in time mode leads back to the menu, where the next level stays shut.
set oncer int -1
set mode2unlock int 1
until 10 expect-scene 1
click PlayButton
click OnMode2
expect TimeMode 1
click OpenTimeLevel 2
frames 2
expect-scene 1
click OpenTimeLevel 1
until 20 expect-scene 3
until 200 expect-active losePanel true
wait 4
click LoseMainMenuButton
until 20 expect-scene 1
frames 2
expect TimeLevel1 missing
click PlayButton
click OnMode2
expect-active TimeLevelLock2 true
