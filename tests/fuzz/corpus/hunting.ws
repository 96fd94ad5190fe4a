#!scene 3
set LevelCount int 7
set TimeMode int 0
frames 3
expect-text levelNoText Level No : 7
key R
key Alpha1
until 0.5 expect-active winPanel false
