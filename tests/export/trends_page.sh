#!/usr/bin/env bash
# A history of five periods from the example log (its last one to five days), the page of
# the last run, and that page in the browser: the Trends charts and table, the navigation
# bar and the Top tables.
#
#   trends_page.sh CALSUM EXAMPLES-DIR WORK-DIR
set -euo pipefail

calsum="$1"
examples="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
cp "$examples/opus.log" "$work/opus.log"
cd "$work"
export SOURCE_DATE_EPOCH=1782907200 TZ=UTC
for days in 1 2 3 4; do
    "$calsum" -L opus.log --history history.json --days "$days" --quiet
done
"$calsum" -L opus.log --history history.json --days 5 --html trends.html --quiet
exec "$(dirname "$0")/check_page.sh" trends.html calls-trend=5 minutes-trend=5 \
    utilisation-trend=5 transfers-trend=5 periods=5 sections=8 top-downloads=10 \
    top-callers=10 top-hours=10 minutes-chart=24
