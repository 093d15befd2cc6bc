#!/usr/bin/env bash
# What a new PDF reader costs in two builds of the shared library: runs
# pdf_reader_cost_bench against each in turn, pinned to two cores, the order
# swapped every repetition since the machine's speed drifts, and prints per
# case and build the median and range of a reader's time and of the whole.
#   bench/compare_pdf_readers.sh [-n REPS] [-c CPUS] [-b BENCH] LIBDIR_A LIBDIR_B [BENCH_ARGS...]
# LIBDIR is a build's lib/ folder (the library, its plugin and renderer below
# it); each run must read through that folder's files, or the script stops.
# REPS defaults to 3, CPUS to the last two cores, BENCH to the one in this
# tree's build-bench/bin; BENCH_ARGS go to the bench (--benchmark_filter=...).
set -euo pipefail

reps=3
cpus="$(($(nproc) - 2)),$(($(nproc) - 1))"
bench="$(cd "$(dirname "$0")/.." && pwd)/build-bench/bin/pdf_reader_cost_bench"
while getopts "n:c:b:" option; do
    case $option in
    n) reps=$OPTARG ;;
    c) cpus=$OPTARG ;;
    b) bench=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -lt 2 ]; then
    echo "usage: $0 [-n REPS] [-c CPUS] [-b BENCH] LIBDIR_A LIBDIR_B [BENCH_ARGS...]" >&2
    exit 2
fi
libs=("$(realpath "$1")" "$(realpath "$2")")
shift 2
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# run BUILD REP BENCH_ARGS...: one run of the bench against libs[BUILD],
# stopped unless every library file it read through is below that folder;
# the first run of each build lists them.
run() {
    local build=$1 rep=$2 found=0 file
    local lib=${libs[$build]} out=$results/$build.$rep
    shift 2
    LD_LIBRARY_PATH=$lib taskset -c "$cpus" "$bench" --benchmark_format=csv "$@" \
        >"$out.csv" 2>"$out.err" || { cat "$out.err" >&2; exit 1; }
    while read -r file; do
        case $file in
        "$lib"/*/libTavImgFmtDocuments.so) found=1 ;;
        "$lib"/*) ;;
        *) found=2; break ;;
        esac
    done < <(sed -n 's/^reading through //p' "$out.err")
    if [ $found != 1 ]; then
        echo "not read through $lib alone:" >&2
        grep '^reading through' "$out.err" >&2
        exit 1
    fi
    if [ "$rep" = 0 ]; then
        sed -n "s/^reading through /$(tr 01 AB <<<"$build") read through /p" "$out.err"
    fi
}

echo "A = ${libs[0]}"
echo "B = ${libs[1]}"
echo "pinned to cores $cpus, $reps repetitions"
for ((rep = 0; rep < reps; ++rep)); do
    if ((rep % 2 == 0)); then order="0 1"; else order="1 0"; fi
    for build in $order; do
        run "$build" "$rep" "$@"
    done
done

# Lines of "case build reader_ms whole_ms", then per case and build the
# median and range of each, and B's medians over A's.
for csv in "$results"/*.csv; do
    build=$(basename "$csv" | cut -c1 | tr 01 AB)
    tail -n +2 "$csv" | awk -F, -v build="$build" '
        { gsub(/"|newReaders\/|\/process_time|\/real_time/, "", $1) }
        $9 == "true" { print $1 " failed: " $10 > "/dev/stderr"; exit 1 }
        { print $1, build, $NF, $3 }'
done | sort -k1,1 -k2,2 | awk '
    # Sorts values[1..n] and leaves their median in median.
    function spread(values, n,    i, j, v) {
        for (i = 2; i <= n; ++i)
            for (j = i; j > 1 && values[j - 1] > values[j]; --j) {
                v = values[j]; values[j] = values[j - 1]; values[j - 1] = v
            }
        median = n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
        return sprintf("%9.2f [%.2f-%.2f]", median, values[1], values[n])
    }
    function flush(    readerText, wallText) {
        if (n == 0) return
        readerText = spread(reader, n)
        readerMedian[name, build] = median
        wallText = spread(wall, n)
        wallMedian[name, build] = median
        printf "%-30s %-5s %-30s %s\n", name, build, readerText, wallText
        if (build == "B" && readerMedian[name, "A"] > 0)
            printf "%-30s %-5s %9.2f %30.2f\n", name, "B/A",
                readerMedian[name, "B"] / readerMedian[name, "A"],
                wallMedian[name, "B"] / wallMedian[name, "A"]
        n = 0
    }
    BEGIN {
        printf "%-30s %-5s %-30s %s\n", "case", "build", "reader_ms median [range]",
            "whole_ms median [range]"
    }
    {
        if ($1 != name || $2 != build) { flush(); name = $1; build = $2 }
        ++n; reader[n] = $3 + 0; wall[n] = $4 + 0
    }
    END { flush() }'
