ads unready
viewer close
autoplay on
wait 0.2
set name text Big Buck
expect name Big Buck
dump
screenshot a.png
