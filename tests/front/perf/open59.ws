# Hunting level 59, looking over the field as the level starts.
set LevelCount int 59
wait 120
