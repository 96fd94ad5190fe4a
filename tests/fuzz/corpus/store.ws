set gold int 5
frames 2
expect gold 5
expect-scene 0
