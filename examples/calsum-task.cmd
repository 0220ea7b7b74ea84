@echo off
rem CalSum in the board's directory, as the crontab example runs it on Linux, with the
rem board's CALSUM.CFG: last week's reports, page and history every Monday at 05:30,
rem last month's page and history on the first of the month at 05:45 (-U nul -S nul:
rem no month reports in place of the week's bulletins). Run this once as the board's
rem user to create the tasks; set the directory (here C:\OPUS, with calsum.exe and
rem CALSUM.CFG in it) first. With --quiet, calsum.log grows only when there is
rem something to read. "schtasks /run /tn CalSumWeekly" tries one now;
rem "schtasks /delete /tn CalSumWeekly" (and CalSumMonthly) removes it.
schtasks /create /tn CalSumWeekly /sc weekly /d MON /st 05:30 /tr "cmd /c cd /d C:\OPUS && calsum.exe --quiet --week --history weeks.json --html week.html >>calsum.log 2>&1"
schtasks /create /tn CalSumMonthly /sc monthly /d 1 /st 05:45 /tr "cmd /c cd /d C:\OPUS && calsum.exe --quiet --month -U nul -S nul --history months.json --html month.html >>calsum.log 2>&1"
