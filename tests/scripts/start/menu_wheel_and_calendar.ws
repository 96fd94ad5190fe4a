# The menu's fortune wheel and daily reward: the free turn is used once, further
# turns and days cost a watched advertisement.
until 10 expect-scene 1
wait 2
click FreeTurnButton
until 5 expect firstSpin 1
wait 4
click WatchAdToSpinButton
until 10 expect-log The reward ad closed.
wait 4
# the next advertisement was fetched when the wheel's was used
click AdvanceDayButton
until 10 expect CalendarDay 2
expect CalendarClaimed 0
click ClaimButton
frames 2
expect CalendarClaimed 1
