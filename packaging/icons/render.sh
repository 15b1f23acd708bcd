#!/usr/bin/env bash
# Renders the application icon's PNG sizes from qx418.svg (ImageMagick).
# The PNG files are kept in the repository; run this after editing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 256; do
    convert -background none qx418.svg -resize "${size}x${size}" -depth 8 -strip "PNG32:qx418-$size.png"
done
