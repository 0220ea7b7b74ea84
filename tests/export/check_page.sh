#!/usr/bin/env bash
# Shows a page that calsum writes in headless Chromium, 1280 and 390 pixels wide, and
# checks what a reader gets: each named table with its rows, each named chart with its
# bars, and a screenshot that is not blank (kept as PAGE-1280.png and PAGE-390.png).
#
#   check_page.sh PAGE.html ID=COUNT...
#
# ID=COUNT: the element with that id is a table with COUNT body rows, a chart with COUNT
# bars, or a navigation bar with COUNT links; every in-page link must lead somewhere. The
# labels under each chart's bars, as laid out at each width, must neither run into each
# other nor out of the chart (measured in a copy of the page with a script that is allowed
# to run). Ends with 77 (skipped) when chromium or python3 is missing.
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
    local width="$1" file="$2"
    shift 2
    local flags=(--headless --disable-gpu --disable-quic --no-first-run
        --disable-background-networking --disable-component-update --disable-sync
        --hide-scrollbars --user-data-dir="$(mktemp -d "$work/profile.XXXXXX")"
        --window-size="$width,2000")
    # Chromium's sandbox refuses to start as root.
    if [ "$(id -u)" -eq 0 ]; then
        flags+=(--no-sandbox)
    fi
    timeout 120 "$browser" "${flags[@]}" "$@" "file://$file" 2>"$work/browser.log"
}

# The copy that measures: the policy that forbids scripts taken out, a script that writes
# each chart's labels as "ID=SHOWN/OVERLAPS/OUTSIDE" into the body put in.
measured="$work/measured.html"
python3 - "$page" "$measured" <<'PY'
import re
import sys

page = open(sys.argv[1], encoding="utf-8").read()
page = re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>', "", page)
script = """<script>
const facts = [];
for (const chart of document.querySelectorAll("svg.chart")) {
  const edge = chart.getBoundingClientRect();
  const boxes = [...chart.querySelectorAll("text.label")]
    .filter(label => getComputedStyle(label).display !== "none")
    .map(label => label.getBoundingClientRect());
  let overlaps = 0, outside = 0;
  boxes.forEach((box, at) => {
    if (at > 0 && box.left < boxes[at - 1].right) overlaps++;
    if (box.left < edge.left - 0.5 || box.right > edge.right + 0.5) outside++;
  });
  facts.push(`${chart.id}=${boxes.length}/${overlaps}/${outside}`);
}
document.body.setAttribute("data-labels", facts.join(" "));
</script>"""
open(sys.argv[2], "w", encoding="utf-8").write(page.replace("</body>", script + "</body>"))
PY

for width in 1280 390; do
    shot="${page%.html}-$width.png"
    rm -f "$shot"
    show "$width" "$page" --dump-dom >"$work/dom.html"
    show "$width" "$page" --screenshot="$shot" >/dev/null
    show "$width" "$measured" --dump-dom >"$work/measured-dom.html"
    echo "check_page: $width px"
    python3 "$(dirname "$0")/page_facts.py" "$work/dom.html" "$shot" "$width" \
        "$work/measured-dom.html" "$@"
done
echo "check_page: $page passed"
