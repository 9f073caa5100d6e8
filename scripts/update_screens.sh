#!/bin/sh
# Pictures of the screens for the README: runs the screen test with NIMBREL_SHOTS and copies
# one portrait picture per view, by day and at night, into docs/screens/.
# Usage: scripts/update_screens.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

cmake --build "$build" --target ui_test_screens ui_test_track_log ui_test_wb_route \
  ui_test_nearest_view ui_test_active_leg >/dev/null
mkdir -m 700 "$shots/home"
(cd "$build" && QT_QPA_PLATFORM=offscreen NIMBREL_SHOTS="$shots" HOME="$shots/home" \
  XDG_CONFIG_HOME="$shots/home/.config" XDG_RUNTIME_DIR="$shots/home" \
  NIMBREL_SHARED_DATA="$root/../shared/data" ./ui_test_screens everyViewFits everyViewIsDimAtNightAndDayComesBack >/dev/null)
(cd "$build" && QT_QPA_PLATFORM=offscreen NIMBREL_SHOTS="$shots" HOME="$shots/home" \
  XDG_CONFIG_HOME="$shots/home/.config" XDG_RUNTIME_DIR="$shots/home" \
  ./ui_test_track_log dialogShowsTheReplayInEveryShape >/dev/null)
(cd "$build" && QT_QPA_PLATFORM=offscreen NIMBREL_SHOTS="$shots" HOME="$shots/home" \
  XDG_CONFIG_HOME="$shots/home/.config" XDG_RUNTIME_DIR="$shots/home" \
  ./ui_test_wb_route pathMessageNamesTheWaypointInEveryShape >/dev/null)
(cd "$build" && QT_QPA_PLATFORM=offscreen NIMBREL_SHOTS="$shots" HOME="$shots/home" \
  XDG_CONFIG_HOME="$shots/home/.config" XDG_RUNTIME_DIR="$shots/home" \
  ./ui_test_nearest_view nearestToTheReplayedFix >/dev/null)
(cd "$build" && QT_QPA_PLATFORM=offscreen NIMBREL_SHOTS="$shots" HOME="$shots/home" \
  XDG_CONFIG_HOME="$shots/home/.config" XDG_RUNTIME_DIR="$shots/home" \
  ./ui_test_active_leg >/dev/null)

mkdir -p "$root/docs/screens"
for view in weight_balance times airport_directory flight_planning checklist time_zones; do
  cp "$shots/view_${view}_portrait.png" "$root/docs/screens/$view.png"
  cp "$shots/night_view_${view}_portrait.png" "$root/docs/screens/night_$view.png"
done
cp "$shots/gps_dialog_replay_portrait.png" "$root/docs/screens/gps_dialog_replay.png"
cp "$shots/nearest_replay.png" "$root/docs/screens/nearest.png"
cp "$shots/active_leg_portrait.png" "$root/docs/screens/active_leg.png"
for shape in portrait landscape square; do
  cp "$shots/wb_route_${shape}.png" "$root/docs/screens/wb_route_${shape}.png"
done
for shape in portrait landscape; do
  cp "$shots/wb_route_graph_${shape}.png" "$root/docs/screens/wb_route_graph_${shape}.png"
done
echo "docs/screens/ updated from $shots"
