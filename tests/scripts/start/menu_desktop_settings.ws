# The desktop settings from the menu, headless: each change is stored, a key is
# rebound through the panel and the reset brings the defaults back.
until 10 expect-scene 1
frames 2
click OnSetting
click DesktopSettingsButton
expect-active DesktopSettingsPanel true
toggle FullscreenToggle on
expect Fullscreen 1
click QualityNext
expect Quality 0
expect-text QualityText LOW
expect RenderScale 0.5
slider FieldOfViewSlider 70
expect FieldOfView 70
slider EffectsVolumeSlider 0.5
expect EffectsVolume 0.5
click OnKeysPage
click KeyReload
expect-text KeyReloadText PRESS A KEY
key F
frames 1
expect KeyReload F
expect-text KeyReloadText F
click ResetKeysButton
expect KeyReload R
click DesktopSettingsBack
expect-active DesktopSettingsPanel false
expect-active settingPanel true
