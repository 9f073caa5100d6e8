#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR with prefix /usr, checks the installed files,
# validates the desktop entry and the AppStream metadata, and runs the installed programs on the
# installed data only: nothing from the build folder lies beside them.
# Usage: staged_install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
app_id=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
shared=$usr/share/nimbrel

for f in bin/nimbrel bin/nimbrel-tool lib/nimbrel/nimbrel-pdf.so lib/nimbrel/nimbrel-sound.so \
  lib/nimbrel/nimbrel-gps-io.so \
  share/nimbrel/sample.nav share/nimbrel/checklist.db share/nimbrel/alarm.wav \
  share/nimbrel/demo-flight.nmea \
  share/doc/nimbrel/nimbrel.htm \
  "share/applications/$app_id.desktop" \
  "share/icons/hicolor/scalable/apps/$app_id.svg" \
  "share/metainfo/$app_id.metainfo.xml"; do
  [ -s "$usr/$f" ] || fail "not installed: /usr/$f"
done
[ -x "$usr/bin/nimbrel" ] && [ -x "$usr/bin/nimbrel-tool" ] || fail "programs not executable"
[ "$(ls "$usr/bin")" = "$(printf 'nimbrel\nnimbrel-tool')" ] || fail "unexpected files in bin"

desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$app_id.metainfo.xml" >"$stage/as" ||
  { cat "$stage/as"; fail "AppStream metadata invalid"; }
# Outputs are taken whole before they are searched: "grep -q" leaving a pipe early would end the
# writer with SIGPIPE, which pipefail reports as a failure.
icon_type=$(file "$usr/share/icons/hicolor/scalable/apps/$app_id.svg")
grep -q "SVG" <<<"$icon_type" || fail "icon is no SVG"

# The installed tool reads the installed sample files.
nav_info=$("$usr/bin/nimbrel-tool" nav info "$shared/sample.nav") ||
  fail "nimbrel-tool cannot read the installed sample.nav"
grep -q "Sample data, not for navigation" <<<"$nav_info" ||
  fail "nimbrel-tool cannot read the installed sample.nav"
checklists=$("$usr/bin/nimbrel-tool" checklist dump "$shared/checklist.db") ||
  fail "nimbrel-tool cannot read the installed checklist.db"
[ -n "$checklists" ] || fail "nimbrel-tool cannot read the installed checklist.db"
# The installed demo log gives a track.
"$usr/bin/nimbrel-tool" nmea "$shared/demo-flight.nmea" --takeoff-gs 40 --gpx "$stage/demo.gpx" \
  >/dev/null || fail "the installed demo log gives no track"
demo_track=$("$usr/bin/nimbrel-tool" track "$stage/demo.gpx") || fail "no summary of the demo track"
grep -q "Max ground speed: 110 kt" <<<"$demo_track" || fail "the demo track's summary is wrong"
# The installed tool loads no Qt library, and prints through the installed printing module.
tool_libraries=$(ldd "$usr/bin/nimbrel-tool")
if grep -i 'libQt' <<<"$tool_libraries"; then fail "nimbrel-tool loads Qt"; fi
printf 'Aircraft=N123A\r\nPilot seat=170.0\r\n' >"$stage/loading.wb"
"$usr/bin/nimbrel-tool" aircraft sample "$stage/aircraft.db" >/dev/null
"$usr/bin/nimbrel-tool" wb --db "$stage/aircraft.db" --loading "$stage/loading.wb" \
  --pdf "$stage/sheet.pdf" >/dev/null ||
  fail "the installed nimbrel-tool cannot print"
sheet_type=$(file "$stage/sheet.pdf")
grep -q "PDF document" <<<"$sheet_type" || fail "the installed nimbrel-tool wrote no PDF"

# The installed program starts on a fresh data folder and shows its first view. A shipped file it
# cannot find would give a start-up message ("nimbrel: ..." on standard error).
home=$stage/home
mkdir -p "$home/data" "$home/run"
chmod 700 "$home/run"
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 \
  "$usr/bin/nimbrel" --data-dir "$home/data" --settings "$home/nimbrel.ini" --size 240x320 \
  --screenshot "$stage/first.png" 2>"$stage/err" || { cat "$stage/err"; fail "nimbrel failed"; }
if grep '^nimbrel:' "$stage/err"; then fail "start-up messages"; fi
first_type=$(file "$stage/first.png")
grep -q "PNG image data, 240 x 320" <<<"$first_type" || fail "no 240 x 320 first view"
colours=$(convert "$stage/first.png" -format %k info:)
[ "$colours" -gt 8 ] || fail "the first view is blank ($colours colours)"
# A picture that cannot be written ends the program with status 1 and says so.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
  "$usr/bin/nimbrel" --data-dir "$home/data" --settings "$home/nimbrel.ini" \
  --screenshot "$stage/no-such-folder/first.png" 2>"$stage/err" || status=$?
[ "$status" -eq 1 ] && grep -q '^nimbrel: cannot write' "$stage/err" ||
  fail "an unwritable picture gave status $status"
# The first start copies the shipped checklists into the data folder.
cmp -s "$shared/checklist.db" "$home/data/checklist.db" || fail "shipped checklists not used"
echo "staged install OK"
