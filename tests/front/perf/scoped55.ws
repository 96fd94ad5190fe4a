# Hunting level 55 through the scope: it goes up once the start panels are gone.
set LevelCount int 55
wait 5.8
click ScopeButton
wait 120
