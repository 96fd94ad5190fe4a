#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks what the desktop reads there
# (the menu entry, the AppStream metadata, the icons) with the desktop's own
# validators, and runs the installed binary away from the source and build trees.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
app_id=org.wildscope.wildscope

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml"
test -s "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
for size in 16 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  # A PNG of the theme's size: the signature, then the header's width and height.
  test "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a
  test "$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4, $7*256+$8}')" = "$size $size"
done

# The installed binary, started from an empty directory with none of the trees in reach.
cd "$work"
version=$(env -i PATH=/usr/bin:/bin "$prefix/bin/wildscope" --version)
case $version in
  "wildscope "[0-9]*.[0-9]*.[0-9]*) ;;
  *) echo "unexpected version line: $version" >&2; exit 1 ;;
esac
env -i PATH=/usr/bin:/bin HOME="$work" ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
  "$prefix/bin/wildscope" --headless --data-dir "$work/data" --frames 120 >/dev/null
grep -q "Initialization succeeded" "$work/data/wildscope.log"
echo "installed into a fresh prefix: entry, metadata, icons and binary accepted"
