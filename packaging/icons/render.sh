#!/usr/bin/env bash
# Renders the application icon's PNG sizes and the Windows icon from qx418.svg
# (ImageMagick).
# The rendered files are kept in the repository; run this after editing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 256; do
    convert -background none qx418.svg -resize "${size}x${size}" -depth 8 -strip "PNG32:qx418-$size.png"
done
# The Windows icon: one file holding the sizes Explorer and the task bar ask for.
convert -background none qx418.svg -define icon:auto-resize=256,48,32,16 qx418.ico
