# The offers screen from the settings: the 6000-gold pack takes two watches, the
# all-levels offer unlocks the lists and retires; settings persist as chosen.
until 10 expect-scene 1
frames 2
expect oncer -1
expect Music 1
click OnSetting
toggle soundToggle off
expect Sound 0
slider Sensitivity 0.7
expect MouseSensitivity 0.7
click OnStoreButton
expect-active buy_inapp true
expect-text Gold1TimesWatchedText 0/2
wait 2
click GoldPackage1
until 15 expect Gold1TimesWatched 1
expect-text RewardedPopupButtonText OK
until 10 expect-active watchAgainBtn true
wait 2
# the next advertisement was fetched when the last one was used: this press shows it
click watchAgainBtn
until 15 expect gold 6000
expect Gold1TimesWatched 0
expect-text RewardedPopupText 6000 GOLD REWARD RECIEVED
until 5 expect-text GoldText 6000
click okBtn
# the offers wait, greyed, for the next advertisement
wait 2
click UnlockAllLevels
until 15 expect lvlsunlocked 1
expect level59 1
expect mode2unlock 1
expect-active Unlocklvlsbtn false
click okBtn
click OnBackStoreButton
