# From the start screen through the menu into level 1, cleared by autoplay; next
# goes on to level 2, whose pause panel leads home, where level 2 is open.
until 10 expect-scene 1
expect-active CrossPromotionPanel true
until 5 expect-active CloseUTMCrossPromotionButton true
click CloseUTMCrossPromotionButton
click PlayButton
click OnMode1
expect-active ClassicLevelLock2 true
click OpenClassicLevel 1
until 3 expect-scene 2
until 20 expect-scene 3
autoplay on
until 60 expect-text levelNoText Level No : 1
until 300 expect-active winPanel true
expect level1 1
click TAPTOCONTINUE_NEXT
until 60 expect-text levelNoText Level No : 2
autoplay off
wait 5
# no interstitial on the way out
ads unready
click OnPause
click OnMainMenu
until 20 expect-scene 1
frames 2
expect DirectLevelSelection 0
click PlayButton
click OnMode1
expect-active ClassicLevelLock2 false
expect-active ClassicLevelLock3 true
expect-active UnlockNextClassicLevelButton true
