# Hunting level 60, looking over the field as the level starts.
set LevelCount int 60
wait 120
