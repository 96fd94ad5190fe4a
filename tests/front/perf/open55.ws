# Hunting level 55, looking over the field as the level starts.
set LevelCount int 55
wait 120
