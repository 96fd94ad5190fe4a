# The Marksman setting in a hunting level: the wind reads out on the HUD, and with
# the final shot on, the bot still clears level 2 and the slowed bullet, riding the
# bullet's curve, strikes its animal before the win panel.
set TimeMode int 0
set LevelCount int 2
set Marksman int 1
set oneshot int 1
until 5 expect-text WindText WIND 4.0 m/s >>
autoplay on
until 150 expect-active Bullet true
until 8 expect-active BulletModel false
until 8 expect-active winPanel true
expect level2 1
