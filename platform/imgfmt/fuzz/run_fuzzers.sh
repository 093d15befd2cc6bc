#!/bin/bash
# Builds the fuzz targets with clang, makes seed files of every format with
# ImageMagick and libtiff's tiffcp, and runs every reader's fuzzer for a
# bounded time (seconds, default 300). Crashing inputs land in
# <build>/fuzz-crashes/<format>/; small ones belong in
# tests/imgfmt/fuzz_regressions/<format>/ once fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
seconds=${1:-300}
build=${NY_FUZZ_BUILD_DIR:-$root/build-imgfmt-fuzz}

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja \
    -DNY_BUILD_GUI=OFF -DNY_BUILD_BENCH=OFF >/dev/null
formats=(bmp jpeg png tiff pnm gif any)
cmake --build "$build" --target "${formats[@]/#/imgfmt_fuzz_}"

seeds=$build/fuzz-seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{bmp,jpeg,png,tiff,pnm,gif,any}
cd "$seeds"
convert -size 24x16 gradient:red-blue base.png
convert -size 24x16 pattern:checkerboard -monochrome bw.png
convert base.png jpeg/plain.jpg
convert base.png -interlace JPEG jpeg/progressive.jpg
convert base.png -colorspace Gray jpeg/gray.jpg
convert base.png -colorspace CMYK jpeg/cmyk.jpg
cp base.png png/rgb.png
convert base.png -interlace PNG png/interlaced.png
convert base.png -alpha set -channel A -evaluate set 50% png/alpha.png
cp bw.png png/bilevel.png
convert base.png -colors 16 png/palette.png
convert base.png bmp/v5.bmp
convert base.png bmp3:bmp/v3.bmp
convert base.png -colorspace Gray -type Grayscale bmp/rle8.bmp
convert bw.png bmp/bilevel.bmp
convert base.png -alpha set bmp/alpha.bmp
convert base.png -type TrueColor -compress none tiff/plain.tif
for c in lzw zip packbits jpeg; do tiffcp -c $c tiff/plain.tif tiff/$c.tif; done
convert bw.png -compress fax tiff/g3.tif
convert bw.png -compress group4 tiff/g4.tif
convert base.png bw.png tiff/pages.tif
convert base.png pnm/raw.ppm
convert base.png -compress none pnm/plain.ppm
convert base.png -colorspace Gray pnm/raw.pgm
convert bw.png pnm/raw.pbm
convert bw.png -compress none pnm/plain.pbm
convert base.png gif/still.gif
convert -delay 20 base.png bw.png -loop 0 gif/animated.gif
convert base.png -interlace GIF gif/interlaced.gif
cp jpeg/* png/* bmp/* tiff/* pnm/* gif/* any/

rm -rf "$build/fuzz-crashes"
for format in "${formats[@]}"; do
    mkdir -p "$build/fuzz-corpus/$format" "$build/fuzz-crashes/$format"
    "$build/bin/imgfmt_fuzz_$format" "$build/fuzz-corpus/$format" "$seeds/$format" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-crashes/$format/" >"$build/fuzz-$format.log" 2>&1 &
done
wait
for format in "${formats[@]}"; do
    echo "$format: $(grep -E '^stat::number_of_executed_units' "$build/fuzz-$format.log" || true)" \
        "crashes: $(ls "$build/fuzz-crashes/$format" | wc -l)"
done
