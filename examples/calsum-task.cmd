@echo off
rem CalSum every Monday at 05:30, in the board's directory, as the crontab example
rem runs it on Linux. Run this once as the board's user to create the task; set the
rem directory (here C:\OPUS, with calsum.exe and board.cfg in it) first.
rem With --quiet, calsum.log grows only when there is something to read.
rem "schtasks /run /tn CalSumWeekly" tries it now; "schtasks /delete /tn CalSumWeekly"
rem removes it.
schtasks /create /tn CalSumWeekly /sc weekly /d MON /st 05:30 /tr "cmd /c cd /d C:\OPUS && calsum.exe --quiet -C board.cfg >>calsum.log 2>&1"
