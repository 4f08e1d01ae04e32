#!/usr/bin/env bash
# Times the checks of a save of a large score file (bench/save-check/main.cpp),
# run by hand: a song with piano (the MusicXML tutorial's) copied to 6,500
# measures and written as a score file by the renderer, about 50 MB; four
# saves one after the other, then four with a pause of 3 seconds between
# them (once the file's times are past their resolution).
#
#   bench/save-check.sh [BUILD_DIR]      default: build; files under $BENCH_DIR
#                                        (default BUILD_DIR/bench)
#
# With SAVE_CHECK_BEFORE_SETTLING=1 the harness calls the look as the
# program did before stamps were settled (DiskStamp::stateOf both times),
# for a build of that program.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$(cd "${1:-$ROOT/build}" && pwd)"
WORK="${BENCH_DIR:-$BUILD_DIR/bench}/save-check"
SOURCE="$ROOT/tests/fixtures/corpus/w3c-examples/musicxml/tutorial-apres-un-reve.xml"
mkdir -p "$WORK"
if [[ ! -s "$WORK/score.tnsx" ]]; then
    python3 "$ROOT/bench/copy-measures.py" --to 6500 "$SOURCE" "$WORK/copied.xml"
    VELMORA_MEMORY_LIMIT_MB=16000 "$BUILD_DIR/tools/velmora-render/velmora-render" \
        "$WORK/copied.xml" --tnsx "$WORK/score.tnsx" >/dev/null
    rm -f "$WORK/copied.xml"
fi
DEFINE=()
[[ "${SAVE_CHECK_BEFORE_SETTLING:-}" == 1 ]] && DEFINE=(-DSAVE_CHECK_BEFORE_SETTLING)
# shellcheck disable=SC2046
g++ -O2 -fPIC -std=c++17 "${DEFINE[@]}" -I"$ROOT" "$ROOT/bench/save-check/main.cpp" \
    -o "$WORK/save-check" $(pkg-config --cflags --libs Qt6Core) -L"$BUILD_DIR" -lvelmoracore \
    -Wl,-rpath,"$BUILD_DIR"
echo "$(stat -c %s "$WORK/score.tnsx") bytes"
"$WORK/save-check" "$WORK/score.tnsx"
"$WORK/save-check" "$WORK/score.tnsx" 3
