@echo off
REM hello
rem hello
Remark line
:: double colon comment
:label
set x=%1
copy %1 a.txt
if exist file.txt goto end
for %%f in (*.txt) do echo %%f
return
echo 1.2.3 %10 % done 12a
IF ERRORLEVEL 1 call other.bat
shift & pause > nul
IF NOT "%~1"=="" (echo yes)
	tab	indented
Errorlevel Echo _x PAUSE2

