#!/usr/bin/env bash
# Prints a two-page document with Ctrl+P through the real print dialog to "Print to File (PDF)"
# (the dialog's choice when no printer is installed; the file proposed is the document's name
# with ".pdf", beside it) after an unsaved edit: the PDF has both pages, the edited text and the
# document's name for its title. Then the preview opens.
source "$(dirname "$0")/lib.sh"

doc="$work/doc.txt"
for i in $(seq 1 100); do echo "line $i"; done >"$doc"
start_app "$doc"
win=$(wait_window "doc\.txt - Quillet") || fail "main window did not appear"
sleep 1.3  # the splash window closes itself after a second
focus "$win"
xdotool key --clearmodifiers ctrl+Home
xdotool type --delay 20 "EDITED "
xdotool key --clearmodifiers ctrl+p
dlg=$(wait_window "^Print$") || fail "the print dialog did not appear"
focus "$dlg"
shot print_dialog
xdotool key --clearmodifiers Return
pdf="$work/doc.pdf"
for _ in $(seq 1 50); do [ -s "$pdf" ] && break; sleep 0.2; done
[ -s "$pdf" ] || { ls "$work" "$HOME" >&2; fail "no doc.pdf beside the document"; }
sleep 0.5
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
[ "$pages" = 2 ] || fail "the PDF has '$pages' pages"
title=$(pdfinfo "$pdf" | sed -n 's/^Title: *//p')
[ "$title" = "doc.txt" ] || fail "the PDF's title is '$title'"
pdftotext -layout "$pdf" - | grep -q "EDITED line 1" || fail "the edit is not printed"
pdftotext -layout "$pdf" - | grep -q "line 100" || fail "the last line is missing"

# Print Preview (File menu) opens over the same pages.
focus "$win"
xdotool key --clearmodifiers alt+f
sleep 0.3
xdotool key --clearmodifiers v
pre=$(wait_window "Print Preview") || fail "the preview did not appear"
sleep 1
shot print_preview
xdotool key --clearmodifiers Escape
echo "PASS"
