#!/usr/bin/env bash
# A history of 58 earlier periods and the example log's week, the page of that week's
# run, and that page in the browser: the Trends charts (the last 52 periods, their labels
# apart from each other at both widths) and table, the navigation bar and the Top tables.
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
# The weeks before the log's, 22 Jun 2026 back to 3 Aug 2025, with figures that vary.
python3 - <<'PY'
import datetime
import json

periods = []
for back in range(58, 0, -1):
    first = datetime.date(2026, 6, 22) - datetime.timedelta(weeks=back)
    last = first + datetime.timedelta(days=6)
    calls = 40 + (back * 7) % 30
    periods.append({
        "period": {"first": first.isoformat(), "last": last.isoformat(), "days": 7},
        "title": None, "produced": "2026-07-01T12:00:00+00:00",
        "generator": {"name": "calsum", "version": "1.0.0"}, "stoppedEarly": False,
        "totals": {"calls": calls, "newCalls": back % 5, "minutes": calls * 20,
                   "utilisationPercent": calls / 4, "downloads": calls + 3,
                   "uploads": back % 9},
        "callersListed": 10 + back % 12,
    })
with open("history.json", "w") as f:
    json.dump({"schema": "calsum-history", "version": 1, "periods": periods}, f)
PY
"$calsum" -L opus.log --history history.json --days 7 --html trends.html --quiet
exec "$(dirname "$0")/check_page.sh" trends.html calls-trend=52 new-calls-trend=52 \
    callers-trend=52 minutes-trend=52 utilisation-trend=52 transfers-trend=52 periods=59 \
    sections=8 top-downloads=10 top-callers=10 top-hours=10 minutes-chart=24
