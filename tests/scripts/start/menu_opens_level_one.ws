# From the start screen through the menu to the first level, in the mode shown.
until 10 expect-scene 1
click PlayButton
until 20 expect-scene 3
expect TimeMode 0
expect LevelCount 1
