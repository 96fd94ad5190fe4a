# The Marksman setting: off on a fresh store, switched in the menu's settings and kept.
until 10 expect-scene 1
expect Marksman missing
click OnSetting
toggle marksmanToggle on
expect Marksman 1
toggle marksmanToggle off
expect Marksman 0
toggle marksmanToggle on
expect Marksman 1
