# The weapon shop opened from the mission briefing: it opens on the armoury with the
# starting shotgun equipped, and its proceed and the store's back both lead back to
# the briefing; opened from the menu, proceed goes on to the hunting modes.
until 10 expect-scene 1
click MissionsButton
click OnWeaponSelectionS
expect-active shopPanel true
expect-active armouryPanel true
expect-active secondaryBottomSlot1Equiped true
expect-active MainPanel1 false
click OnProceed
expect-active missionPanel true
expect-active shopPanel false
expect-active ModesSelectionPanel false
expect WeaponStore 0
click OnWeaponSelectionP
click OnStoreTab
expect-active weaponBuyPanel true
click OnBackBuy
expect-active missionPanel true
expect-active shopPanel false
expect WeaponStore 0
click MissionBackButton
click ShopButton
expect-active armouryPanel true
click OnProceed
expect-active ModesSelectionPanel true
expect-active missionPanel false
