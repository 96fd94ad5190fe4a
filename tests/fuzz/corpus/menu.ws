#!scene 1
frames 2
click PlayButton
toggle Sound off
slider Sensitivity 0.5
expect-log The
