#!/usr/bin/env bash
# Shows a page that calsum writes in headless Chromium, 1280 and 390 pixels wide, and
# checks what a reader gets: each named table with its rows, each named chart with its
# bars, and a screenshot that is not blank (kept as PAGE-1280.png and PAGE-390.png).
#
#   check_page.sh PAGE.html ID=COUNT...
#
# ID=COUNT: the element with that id is a table with COUNT body rows, a chart with COUNT
# bars, or a navigation bar with COUNT links; every in-page link must lead somewhere. Ends with 77 (skipped) when chromium or python3 is missing.
set -euo pipefail

page="$(realpath "$1")"
shift
browser="$(command -v chromium || command -v chromium-browser || true)"
if [ -z "$browser" ] || ! command -v python3 >/dev/null; then
    echo "check_page: chromium and python3 are needed; skipped"
    exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
show() {
    local width="$1"
    shift
    local flags=(--headless --disable-gpu --disable-quic --no-first-run
        --disable-background-networking --disable-component-update --disable-sync
        --hide-scrollbars --user-data-dir="$(mktemp -d "$work/profile.XXXXXX")"
        --window-size="$width,2000")
    # Chromium's sandbox refuses to start as root.
    if [ "$(id -u)" -eq 0 ]; then
        flags+=(--no-sandbox)
    fi
    timeout 120 "$browser" "${flags[@]}" "$@" "file://$page" 2>"$work/browser.log"
}

for width in 1280 390; do
    shot="${page%.html}-$width.png"
    rm -f "$shot"
    show "$width" --dump-dom >"$work/dom.html"
    show "$width" --screenshot="$shot" >/dev/null
    echo "check_page: $width px"
    python3 "$(dirname "$0")/page_facts.py" "$work/dom.html" "$shot" "$width" "$@"
done
echo "check_page: $page passed"
