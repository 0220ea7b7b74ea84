#!/usr/bin/env bash
# Two histories and the pages of the example log's period in them, in the browser: 58
# weeks before the example's week (the last 52 weeks drawn, labelled by their Mondays),
# and 23 months before its month (labelled "Jun 2026"), each with the Trends charts (their
# labels apart from each other at both widths) and table, the navigation bar and the Top
# tables.
#
#   trends_page.sh CALSUM EXAMPLES-DIR WORK-DIR
set -euo pipefail

calsum="$1"
examples="$2"
work="$3"
check="$(cd "$(dirname "$0")" && pwd)/check_page.sh"
rm -rf "$work"
mkdir -p "$work"
cp "$examples/opus.log" "$work/opus.log"
cd "$work"
export SOURCE_DATE_EPOCH=1782907200 TZ=UTC
# The weeks before the log's, which starts on Monday 22 Jun 2026, and the months before
# June 2026, with figures that vary.
python3 - <<'PY'
import datetime
import json


def entry(unit, first, last, back):
    calls = 40 + (back * 7) % 30
    return {
        "period": {"first": first.isoformat(), "last": last.isoformat(),
                   "days": (last - first).days + 1, "unit": unit,
                   "calendarFirst": first.isoformat(), "calendarLast": last.isoformat()},
        "title": None, "produced": "2026-07-01T12:00:00+00:00",
        "generator": {"name": "calsum", "version": "1.0.0"}, "stoppedEarly": False,
        "totals": {"calls": calls, "newCalls": back % 5, "minutes": calls * 20,
                   "utilisationPercent": calls / 4, "downloads": calls + 3,
                   "uploads": back % 9},
        "callersListed": 10 + back % 12,
    }


def history(name, periods):
    with open(name, "w") as f:
        json.dump({"schema": "calsum-history", "version": 1, "periods": periods}, f)


monday = datetime.date(2026, 6, 22)
history("weeks.json", [entry("week", monday - datetime.timedelta(weeks=back),
                             monday - datetime.timedelta(weeks=back, days=-6), back)
                       for back in range(58, 0, -1)])
months = []
for back in range(23, 0, -1):
    year, month = divmod(2026 * 12 + 5 - back, 12)
    first = datetime.date(year, month + 1, 1)
    following = datetime.date(year + (month + 1) // 12, (month + 1) % 12 + 1, 1)
    months.append(entry("month", first, following - datetime.timedelta(days=1), back))
history("months.json", months)
PY
"$calsum" -L opus.log --history weeks.json --week=2026-06-22 --html weeks.html --quiet
"$calsum" -L opus.log --history months.json --month=2026-06 --html months.html --quiet
"$check" weeks.html calls-trend=52 new-calls-trend=52 callers-trend=52 minutes-trend=52 \
    utilisation-trend=52 transfers-trend=52 periods=59 sections=8 top-downloads=10 \
    top-callers=10 top-hours=10 minutes-chart=24
"$check" months.html calls-trend=24 new-calls-trend=24 callers-trend=24 minutes-trend=24 \
    utilisation-trend=24 transfers-trend=24 periods=24 sections=8
