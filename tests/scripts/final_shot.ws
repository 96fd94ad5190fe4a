# The final shot: with the setting on, the last kill of level 2 is followed by the
# slowed bullet, which flies into that animal; then normal time and the win panel.
set TimeMode int 0
set LevelCount int 2
set oneshot int 1
autoplay on
until 150 expect-active Bullet true
until 1 expect-active FinalShotMark true
expect-active BulletModel true
# The strike hides the bullet's model; the bullet goes three seconds later.
until 8 expect-active BulletModel false
until 8 expect-active winPanel true
expect level2 1
