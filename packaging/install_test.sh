#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the installation elsewhere and starts its programs
# there, out of reach of the build folder: the desktop program must start without a display and name
# the installed engine library, torva-run must analyse a copy of an installed example and write its
# calculation report and workbook (through the writer libraries installed beside the engine library),
# the manuals must lie where the desktop program looks for them, and the menu entry, its icon and the
# project file type must name each other.
#   install_test.sh BUILD_FOLDER VERSION
set -euo pipefail
build=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$tmp/installed" >"$tmp/install.log" || fail "$(cat "$tmp/install.log")"
# Whatever the programs find after the move, they find relative to their own folder.
mv "$tmp/installed" "$tmp/moved"
prefix=$tmp/moved

said=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/torva7" --version) || fail "torva7 --version failed: $said"
[ "$(head -n 1 <<<"$said")" = "torva7 $version" ] || fail "torva7 --version said: $said"
library=$(sed -n 's/^engine library //p' <<<"$said")
case "$library" in
  "$prefix"/lib*/torva/libTORVA2015_DLL.so) ;;
  *) fail "torva7 would load '$library', not the installed engine library" ;;
esac
# grep reads the whole list: quitting at the first match would leave nm writing into a closed pipe, and
# pipefail would count its broken pipe as a failure once the list is longer than one write.
nm -D --defined-only "$library" | grep -w ITORVA >/dev/null || fail "$library does not export ITORVA"

mkdir "$tmp/work"
cp "$prefix/share/doc/torva/examples/pipe-clay-sand."{tv7d,cpt} "$tmp/work/"
ran=$(env -u DISPLAY "$prefix/bin/torva-run" --pdf --xlsx "$tmp/work/pipe-clay-sand.tv7d" 2>&1) || fail "torva-run: $ran"
[ -s "$tmp/work/pipe-clay-sand.tv7o" ] && [ -s "$tmp/work/pipe-clay-sand.tv7p" ] || fail "no report or plot file: $ran"
[ "$(head -c 5 "$tmp/work/pipe-clay-sand.pdf")" = "%PDF-" ] || fail "no calculation report: $ran"
[ "$(head -c 2 "$tmp/work/pipe-clay-sand.xlsx")" = "PK" ] || fail "no workbook: $ran"

for manual in manual.md methods.md; do
  [ -f "$prefix/bin/../share/doc/torva/$manual" ] || fail "$manual is not where torva7 looks for it"
done

share=$prefix/share
entry=$share/applications/torva7.desktop
field() { sed -n "s/^$1=//p" "$entry"; }
read -r program argument <<<"$(field Exec)"
[ -x "$prefix/bin/$program" ] && [ "$argument" = "%f" ] || fail "the menu entry starts '$(field Exec)'"
[ -f "$share/icons/hicolor/scalable/apps/$(field Icon).svg" ] || fail "the menu entry's icon is not installed"
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$share/mime/packages/torva.xml")
[ "$(field MimeType)" = "$type;" ] || fail "the menu entry opens '$(field MimeType)', the file type is '$type'"
grep -q "<glob pattern=\"\*\.tv7d\"/>" "$share/mime/packages/torva.xml" || fail "the file type does not match *.tv7d"
