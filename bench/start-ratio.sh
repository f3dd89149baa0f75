#!/bin/sh
# The main window's start against a blank Qt window: each shown offscreen and saved as a PNG,
# RUNS times in turn (default 10); prints the median wall times and their ratio, and the ratio
# to the same window showing one line of text (which starts the font system, as the main window
# must).
# bench/start-ratio.sh [BUILD_DIR] [RUNS]
set -e
build=${1:-build}
runs=${2:-10}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

millis() { echo $(( $(date +%s%N) / 1000000 )); }
run() {
    start=$(millis)
    "$@" >/dev/null 2>&1
    echo $(( $(millis) - start ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

i=0
while [ "$i" -lt "$runs" ]; do
    run "$build/bin/zmr3" --screenshot "$out/main.png" >>"$out/main"
    run "$build/bench/blank_window" --screenshot "$out/blank.png" >>"$out/blank"
    run "$build/bench/blank_window" --text --screenshot "$out/text.png" >>"$out/text"
    i=$((i + 1))
done
main=$(median <"$out/main")
blank=$(median <"$out/blank")
text=$(median <"$out/text")
ratio() { echo "$1 $2" | awk '{ printf "%.2f", $1 / $2 }'; }
echo "main window: ${main} ms, blank window: ${blank} ms, ratio: $(ratio "$main" "$blank")"
echo "blank window with a line of text: ${text} ms, ratio: $(ratio "$main" "$text")"
