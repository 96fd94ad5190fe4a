# From the start screen through the menu's modes and classic list to the first level.
until 10 expect-scene 1
click PlayButton
click OnMode1
expect-active LevelPanel true
click OpenClassicLevel 1
until 20 expect-scene 3
expect TimeMode 0
expect LevelCount 1
