# A doubled reward is paid once: after the advertisement, nothing a player can
# still do on the win panel pays the level's gold a second time.
set TimeMode int 0
set LevelCount int 1
until 10 expect TotalEnemies 5
set EnemyKilled int 5
until 10 expect-active winPanel true
expect gold 200
ads ready
viewer watch
wait 2
click Get2XCoins
until 20 expect gold 400
expect-active DoubleRewardRecievedPanel true
expect-text totalGoldText 400
click DoubleRewardCloseButton
expect-active DoubleRewardRecievedPanel false
# a player tries to be paid again here
wait 10
expect gold 400
expect-text totalGoldText 400
click TAPTOCONTINUE_NEXT
until 20 expect-text levelNoText Level No : 2
expect gold 400
