#!/usr/bin/env bash
# font_dpi_test.sh PROGRAM: a font DPI too small to draw text at (QT_FONT_DPI of 1, 2 or 5)
# would end the program on a fault inside Qt's style: the program says that it leaves it out,
# and its window shows at the screen's own DPI.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
work=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$work"' EXIT
start_virtual_display
for dpi in 1 2 5; do
    QT_FONT_DPI=$dpi start_kavlo "$program" "$work/stderr" ||
        { echo "FAIL: QT_FONT_DPI=$dpi: no window"; exit 1; }
    said="kavlo: QT_FONT_DPI=$dpi is too small to draw text at; the screen's own DPI is used"
    grep -qxF "$said" "$work/stderr" ||
        { echo "FAIL: QT_FONT_DPI=$dpi: said $(cat "$work/stderr")"; exit 1; }
    kill "$KAVLO_PID"
    wait "$KAVLO_PID" 2>/dev/null || true
    echo "ok: QT_FONT_DPI=$dpi said so, and the window shows"
done
