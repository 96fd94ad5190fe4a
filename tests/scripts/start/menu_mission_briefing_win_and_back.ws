# From the start screen through the menu's missions entry and the briefing into
# mission 1, won by autoplay with its stars; next lands on mission 2's briefing,
# whose pause panel's quit leads back to the main panels.
until 10 expect-scene 1
click MissionsButton
expect-active missionPanel true
expect-text missionNumber Mission 1
expect-text objective Kill 2 poachers
expect-text goldReward 150 cash + 5 gold
expect-active PrimaryWeapon1 true
click MissionStartButton
expect-active loadingPanel true
until 10 expect-scene 4
until 2 expect TotalEnemies 2
expect Time 180
until 2 expect-active tapStart true
click TapClick
autoplay on
until 170 expect-active winPanel true
autoplay off
expect L1S1 1
expect cash 150
expect gold 5
expect-active star1 true
until 2 expect-active star2 true
click OnWinNext
until 10 expect-scene 1
frames 3
expect LevelCount 2
expect-active missionPanel true
expect-text missionNumber Mission 2
click MissionStartButton
until 10 expect-scene 4
until 2 expect TotalEnemies 2
until 2 expect-active tapStart true
click TapClick
click OnPause
expect-active pausePanell true
click OnPauseQuit
until 10 expect-scene 1
frames 3
expect-active missionPanel false
expect-active MainPanel1 true
