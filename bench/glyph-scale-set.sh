#!/usr/bin/env bash
# Renders a set of scores to SVG pages in every traditional notation style
# (0..11 and 13) and both directions, so that bench/glyph-scales.py can
# count the glyphs one build draws smaller than another. Each score is
# loaded once and drawn again for each style and direction (--then). A dev
# tool, not a test.
#
#   [STYLES="0 1 ... 13"] [JOBS=3] bench/glyph-scale-set.sh RENDER_BINARY OUTPUT_DIR INPUT...
#
# Without inputs: the sample scores (tools/samples, resources/samples).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RENDER="$1"
OUT="$2"
shift 2
STYLES="${STYLES:-0 1 2 3 4 5 6 7 8 9 10 11 13}"
JOBS="${JOBS:-3}"
mkdir -p "$OUT"
export QT_QPA_PLATFORM=offscreen

render_one() {
    local input="$1" tag args=()
    tag=$(basename "$input" | tr ' ' '_')
    tag="${tag%.*}"
    for style in $STYLES; do
        for orient in vertical horizontal; do
            ((${#args[@]})) && args+=(--then)
            args+=(--style "$style" "--$orient" --svg "$OUT/$tag-s$style-$orient")
        done
    done
    "$RENDER" "$input" "${args[@]}" >"$OUT/$tag.log" 2>&1 || echo "failed: $input"
}
export -f render_one
export OUT STYLES RENDER

if (($# == 0)); then
    set -- "$ROOT"/tools/samples/*.musicxml "$ROOT"/resources/samples/*.tnsx
fi
printf '%s\0' "$@" | xargs -0 -P "$JOBS" -I{} bash -c 'render_one "$1"' _ {}
