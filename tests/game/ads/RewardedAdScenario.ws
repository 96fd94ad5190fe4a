# A rewarded advertisement on the win panel of hunting level 1: closed early it
# pays nothing, watched to the end it pays the level's gold again.
set LevelCount int 1
set TimeMode int 0
autoplay on
until 240 expect-active winPanel true
expect gold 200
viewer close
click Get2XCoins
until 10 expect-log The reward ad closed.
expect gold 200
# The next one is fetched as soon as the first is used; the button waits for it.
viewer watch
wait 2
click Get2XCoins
until 10 expect gold 400
