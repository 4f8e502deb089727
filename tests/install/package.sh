#!/usr/bin/env bash
# cpack -G DEB builds the Debian package; its control fields, its contents
# and the extracted marlog are checked.
set -u
BUILD=$1
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg file readelf; do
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
    ./usr/share/doc/marlog/README.md ./usr/share/doc/marlog/copyright ./usr/share/doc/marlog/changelog.gz \
    ./usr/share/doc/marlog/examples/sample.trace; do
  grep -qxF "$f" "$WORK/list" || fail "package lacks $f"
done
extra=$(grep '^\./usr/bin/.' "$WORK/list" | grep -vxE '\./usr/bin/(marlog|qvmaint)')
[ -z "$extra" ] || fail "unexpected programs: $extra"

# The capture interface in Wireshark: the suggestion, and the link in its
# extcap folder pointing at the packaged program.
[ "$(field Suggests)" = "wireshark | tshark" ] || fail "Suggests: $(field Suggests)"
link=$(dpkg-deb -c "$deb" | awk '$NF == "../../../../bin/marlog" && $(NF-1) == "->" {print $(NF-2)}')
[[ $link == ./usr/lib/*/wireshark/extcap/marlog ]] || fail "no link to marlog in wireshark/extcap: '$link'"

dpkg-deb -x "$deb" "$WORK/root"
out=$("$WORK/root/usr/bin/marlog" --version)
[[ $out =~ ^marlog\ $version(\ \(git\ [0-9a-f]+\))?$ ]] || fail "extracted marlog --version printed '$out'"
echo "$out"

# Hardened programs without the compiler's .comment section; the sample the
# manual page replays is the one the build composed.
for p in marlog qvmaint; do
  bin=$WORK/root/usr/bin/$p
  headers=$(LC_ALL=C readelf -h -l -d -S -W "$bin" 2>&1)
  grep -q 'Type:[[:space:]]*DYN' <<< "$headers" || fail "$p is not position-independent"
  grep -q 'GNU_RELRO' <<< "$headers" || fail "$p has no relro segment"
  grep -Eq 'BIND_NOW|FLAGS.*NOW' <<< "$headers" || fail "$p is not bound at start (bindnow)"
  ! grep -q '\] \.comment ' <<< "$headers" || fail "$p keeps a .comment section"
done
# Fortify is left out of sanitizer and Debug builds (the sanitizers check
# the same functions themselves; fortify needs optimisation).
cache() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
if [ "$(cache MARLOG_SANITIZE)" = ON ] || [ "$(cache MARLOG_FUZZ)" = ON ] ||
   [ "$(cache CMAKE_BUILD_TYPE)" = Debug ] || [ "$(cache MARLOG_HARDENING)" = OFF ]; then
  echo "fortify not expected in this build: check skipped"
else
  LC_ALL=C readelf -s -W --dyn-syms "$WORK/root/usr/bin/marlog" | grep -q '__[a-z]*_chk@' ||
    fail "marlog uses no fortified function"
fi
LC_ALL=C readelf -s -W --dyn-syms "$WORK/root/usr/bin/marlog" | grep -q '__stack_chk_fail' ||
  fail "marlog has no stack protector"
cmp -s "$WORK/root/usr/share/doc/marlog/examples/sample.trace" "$BUILD/samples/sample.trace" ||
  fail "examples/sample.trace differs from the built sample"
zcat "$WORK/root/usr/share/doc/marlog/changelog.gz" | head -1 | grep -q "^marlog ($version) " ||
  fail "changelog does not begin with version $version"
[ $fails -eq 0 ]
