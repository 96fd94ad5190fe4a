#!scene 2
until 1 expect-scene 3
expect-active losePanel false
set k float 0.25
expect k 0.25
expect missingKey missing
