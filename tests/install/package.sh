#!/usr/bin/env bash
# cpack -G DEB builds the Debian package; its control fields, its contents
# and the extracted marlog are checked.
set -u
BUILD=$1
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg file; do
  command -v $tool > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-deb.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
fails=0
fail() { echo "FAIL $*"; fails=$((fails + 1)); }

if ! cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" > "$WORK/cpack.log" 2>&1; then
  cat "$WORK/cpack.log"; exit 1
fi
debs=("$WORK"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb"; ls -R "$WORK/out"; exit 1; }
deb=${debs[0]}
echo "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = marlog ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), want $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[[ $(field Maintainer) =~ .+\<.+@.+\> ]] || fail "Maintainer: $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
# Depends is computed from the libraries the programs link.
depends=$(field Depends)
for lib in libc6 libstdc++6; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "Depends lacks $lib: $depends"
done

dpkg-deb -c "$deb" | awk '{print $NF}' > "$WORK/list"
for f in ./usr/bin/marlog ./usr/bin/qvmaint ./usr/share/man/man1/marlog.1.gz ./usr/share/man/man1/qvmaint.1.gz \
    ./usr/share/man/man5/marlog-json.5.gz \
    ./usr/share/bash-completion/completions/marlog ./usr/share/bash-completion/completions/qvmaint \
    ./usr/share/doc/marlog/README.md; do
  grep -qxF "$f" "$WORK/list" || fail "package lacks $f"
done
extra=$(grep '^\./usr/bin/.' "$WORK/list" | grep -vxE '\./usr/bin/(marlog|qvmaint)')
[ -z "$extra" ] || fail "unexpected programs: $extra"

dpkg-deb -x "$deb" "$WORK/root"
out=$("$WORK/root/usr/bin/marlog" --version)
[[ $out =~ ^marlog\ $version(\ \(git\ [0-9a-f]+\))?$ ]] || fail "extracted marlog --version printed '$out'"
echo "$out"
[ $fails -eq 0 ]
