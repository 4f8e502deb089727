#!/usr/bin/env bash
# lintian -I --pedantic on the Debian package: no error and no warning. The
# overrides the package ships (each with its reason) are honoured; lintian
# lists informational and pedantic tags, which are shown but do not fail.
set -u
BUILD=$1
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v $tool > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-lintian.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

if ! cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" > "$WORK/cpack.log" 2>&1; then
  cat "$WORK/cpack.log"; exit 1
fi
deb=$(ls "$WORK"/out/*.deb)
# lintian refuses to run as root without this; CI runs as root.
lintian -I --pedantic --allow-root "$deb" > "$WORK/lintian.txt" 2>&1
cat "$WORK/lintian.txt"
bad=$(grep -E '^[EW]: ' "$WORK/lintian.txt")
if [ -n "$bad" ]; then
  echo "FAIL lintian reports errors or warnings:"
  echo "$bad"
  exit 1
fi
# The package carries what lintian looks for; an override must be in use,
# not merely present.
dpkg-deb -c "$deb" | awk '{print $NF}' > "$WORK/list"
for f in ./usr/share/doc/marlog/copyright ./usr/share/doc/marlog/changelog.gz \
    ./usr/share/lintian/overrides/marlog; do
  grep -qxF "$f" "$WORK/list" || { echo "FAIL package lacks $f"; exit 1; }
done
echo "lintian: no error, no warning"
