#!/usr/bin/env bash
# The installed tree: installed into a temporary DESTDIR and made read-only, the
# installed simulator is run from another working folder with HOME and
# XDG_DATA_HOME in a temporary folder, through the stage-1 clear to the
# clear-time screen. The install tree must stay the same byte for byte and
# nothing may be written under HOME; with --save-dir the lists land there.
# Then the tree is moved and must still run.
#
# usage: install_tree_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/frostline-install-XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=/opt/frostline-test
DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" >/dev/null
tree="$work/root$prefix"
sim=$(find "$tree" -type f -name frostline-sim)
[ -x "$sim" ] || fail "no installed frostline-sim under $tree"
for f in bin/frostline bin/frostline-maptool share/frostline/dat/font/ipagp.ttf \
         share/frostline/dat/list/rank.lst share/applications/org.frostline.Frostline.desktop \
         share/metainfo/org.frostline.Frostline.metainfo.xml share/man/man6/frostline.6 \
         share/icons/hicolor/scalable/apps/frostline.svg share/icons/hicolor/256x256/apps/frostline.png \
         share/icons/hicolor/16x16/apps/frostline.png; do
  [ -e "$tree/$f" ] || fail "not installed: $f"
done
# The shipped lists, never what a play left in the build folder.
for f in config/config.cfg list/select.lst list/rank.lst; do
  cmp -s "$source/content/$f" "$tree/share/frostline/dat/$f" || fail "installed $f is not content/$f"
done

chmod -R a-w "$tree"
snapshot() { (cd "$1" && find . -printf '%p %y %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }
snapshot "$tree" > "$work/before"
mkdir -p "$work/home" "$work/elsewhere" "$work/tmp"

run_clear() {  # extra simulator arguments...
  (cd "$work/elsewhere" &&
   env HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" TMPDIR="$work/tmp" \
       "$sim" --stage 1 --script "$source/tests/scripts/stage1-main-clear.txt" \
       --until-scene 22 --frames 4000 --report "$@" 2>/dev/null | tail -n 1)
}

report=$(run_clear) || fail "the installed simulator failed: $report"
case $report in *'"scene":22'*) ;; *) fail "did not reach the clear-time screen: $report" ;; esac
snapshot "$tree" | cmp -s - "$work/before" || fail "the install tree changed"
[ -z "$(ls -A "$work/home")" ] || fail "written under HOME: $(find "$work/home")"
[ -z "$(ls -A "$work/tmp")" ] || fail "the temporary save folder was left: $(ls -A "$work/tmp")"

report=$(run_clear --save-dir "$work/saves") || fail "the run with --save-dir failed: $report"
for f in config/config.cfg list/select.lst list/rank.lst; do
  [ -f "$work/saves/$f" ] || fail "--save-dir has no $f"
done
snapshot "$tree" | cmp -s - "$work/before" || fail "the install tree changed with --save-dir"
[ -z "$(ls -A "$work/home")" ] || fail "written under HOME with --save-dir"

# Relocatable: the moved tree finds its data from the programs' own folders.
chmod u+w "$work/root/opt"
mv "$tree" "$work/moved"
moved_sim=${sim/$tree/$work/moved}
report=$(cd "$work/elsewhere" && "$moved_sim" --frames 5 --report 2>/dev/null | tail -n 1) ||
  fail "the moved simulator failed"
case $report in *'"load_failures":0'*) ;; *) fail "the moved tree does not load: $report" ;; esac
"$work/moved/bin/frostline-maptool" render "$source/content/blockmat/b-st0-0.map" "$work/map.png" >/dev/null ||
  fail "the moved level tool does not find its data"
echo "install tree: ok"
