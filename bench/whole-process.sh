#!/usr/bin/env bash
# Whole-process benchmark of pedidopdf against the sample server, with the two floors it is
# judged by:
#   e2e   build/pedidopdf on the by-date sample (000123, 2024-05-07: 3 orders, 73 lines) and
#         on the 2,000-line order (000999/9000);
#   db    bench db_floor: attach, the same two statements with the same parameters, every row
#         and blob fetched, detach (C on the client library);
#   pdf   bench pdf_floor: the same content streams and font programs, taken from our own
#         output, deflated at level 1 and written (C on zlib);
#   at    pedidopdf_at: the tool's own path on a throwaway database holding a copy of the
#         sample plus an order of --lines lines, for the memory cost per line.
# Every round runs every command once, in a fresh random order, so load from other work on
# the machine falls on all of them alike. Each run is timed by the shell's clock (wall) and
# its `times` (CPU), and /usr/bin/time gives its peak resident set. Medians, quartiles and
# extremes are reported; under load from other work the CPU figures are the steadier ones.
#
# Cold server: when a timed process attaches, the server holds no attachment to the database,
# so it opens the file afresh, with empty page and metadata caches (Firebird 3 SuperServer
# closes a database at its last detach; the sample's linger is 0). Before each run the script
# waits until the server process has no descriptor open on the database file (read from
# /proc, which disturbs no one). It does not restart the shared server, and it does not drop
# the operating system's file cache: both would slow everyone else's work on this machine.
# A run whose wait timed out (someone kept the database open) is counted as warm and left out
# of the medians. Untimed preparation runs are harmless under this definition: the server
# forgets the database again at their detach.
#
# Usage: bench/whole-process.sh [--runs N] [--big-runs N] [--lines N] [--build DIR]
#                               [--baseline PEDIDOPDF] [--keep] [--no-build] [--profile]
#   --runs N        rounds of the sample documents (default 21)
#   --big-runs N    rounds that also run the --lines order (default 3)
#   --lines N       lines of the throwaway order (default 20000; 0: no throwaway database)
#   --baseline EXE  another pedidopdf timed alongside, as "base" (e.g. before a change)
#   --keep          keep the scratch folder (documents, samples) and the throwaway database
#   --profile       instead of timing, count instructions by stage under callgrind: one run
#                   of each sample document and of each floor (inclusive counts, so a stage
#                   includes the ones listed under it)
# As root, with the sample server up (scripts/db-up); builds its targets in --build (build/).
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=21
BIG_RUNS=3
LINES=20000
BUILD=build
BASELINE=""
KEEP=0
NO_BUILD=0
PROFILE=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) RUNS=$2; shift 2 ;;
    --big-runs) BIG_RUNS=$2; shift 2 ;;
    --lines) LINES=$2; shift 2 ;;
    --build) BUILD=$2; shift 2 ;;
    --baseline) BASELINE=$(realpath "$2"); shift 2 ;;
    --keep) KEEP=1; shift ;;
    --no-build) NO_BUILD=1; shift ;;
    --profile) PROFILE=1; shift ;;
    *) echo "usage: bench/whole-process.sh [--runs N] [--big-runs N] [--lines N] [--build DIR]" \
      "[--baseline PEDIDOPDF] [--keep] [--no-build] [--profile]" >&2; exit 2 ;;
  esac
done

HOST=127.0.0.1
PORT=3055
ALIAS=tessilia
SERVER=/usr/sbin/firebird
SERVER_PID_FILE=/run/pedidopdf-firebird.pid
DATABASES_CONF=/etc/firebird/3.0/databases.conf
# pedidopdf's own attach string; the floors use the same.
SAMPLE_DSN="localhost/$PORT:$ALIAS"
COLD_WAIT_SECONDS=30
export ISC_USER=SYSDBA ISC_PASSWORD=plumtree7

die() { echo "whole-process: $*" >&2; exit 1; }
note() { echo "whole-process: $*" >&2; }

# Profiling runs the sample documents only.
[ $PROFILE -eq 0 ] || LINES=0
# The throwaway order must be longer than the 2,000-line one it is compared with.
[ "$LINES" -eq 0 ] || [ "$LINES" -gt 2000 ] || die "--lines must be 0 or more than 2000"
[ "$(id -u)" -eq 0 ] || die "run as root (it reads the server's open files in /proc)"
for tool in /usr/bin/time qpdf isql-fb; do
  command -v "$tool" >/dev/null || die "$tool is missing (scripts/install-deps)"
done
(exec 3<>"/dev/tcp/$HOST/$PORT") 2>/dev/null || die "no server on $HOST:$PORT (scripts/db-up)"
SERVER_PID=$(tr -dc 0-9 <"$SERVER_PID_FILE" 2>/dev/null || true)
[ "$(readlink "/proc/${SERVER_PID:-none}/exe")" = "$SERVER" ] ||
  die "the sample server's pid is not in $SERVER_PID_FILE (scripts/db-up)"
SAMPLE_FILE=$(awk -F= -v a="$ALIAS" '{k=$1; gsub(/[ \t]/, "", k)} k == a {v=$2; gsub(/[ \t]/, "", v); print v}' \
  "$DATABASES_CONF")
[ -f "$SAMPLE_FILE" ] || die "alias $ALIAS has no database file in $DATABASES_CONF"

if [ $NO_BUILD -eq 0 ]; then
  cmake --build "$BUILD" --target whole_process -j2 >/dev/null || die "build failed in $BUILD"
fi
PEDIDOPDF=$(realpath "$BUILD/pedidopdf")
DB_FLOOR=$(realpath "$BUILD/bench/db_floor")
PDF_FLOOR=$(realpath "$BUILD/bench/pdf_floor")
PEDIDOPDF_AT=$(realpath "$BUILD/bench/pedidopdf_at")

SCRATCH=$(mktemp -d /tmp/pedidopdf-whole-process.XXXXXX)
# The server (user firebird) creates the throwaway database in here.
chmod 0777 "$SCRATCH"
THROWAWAY_FILE="$SCRATCH/orders.fdb"
THROWAWAY_DSN="$HOST/$PORT:$THROWAWAY_FILE"
THROWAWAY_MADE=0
SAMPLES="$SCRATCH/samples.tsv"

cleanup() {
  if [ $THROWAWAY_MADE -eq 1 ] && [ $KEEP -eq 0 ]; then
    echo "DROP DATABASE;" | isql-fb -q "$THROWAWAY_DSN" >/dev/null 2>&1 ||
      note "could not drop $THROWAWAY_FILE"
  fi
  if [ $KEEP -eq 0 ]; then rm -rf "$SCRATCH"; else note "kept $SCRATCH"; fi
}
trap cleanup EXIT

# True while the server has the database file open, i.e. some client is attached to it.
database_open() {
  [ -n "$(find "/proc/$SERVER_PID/fd" -lname "$1" -print -quit 2>/dev/null)" ]
}

# Waits (bounded) until the server has closed the database; false when it stayed open.
wait_cold() {
  local i
  for ((i = 0; i < COLD_WAIT_SECONDS * 50; i++)); do
    database_open "$1" || return 0
    sleep 0.02
  done
  return 1
}

# The throwaway database: the sample's own files, then order 000999/9001 with $LINES lines,
# 9000's lines repeated (every line keeps its article, reference, quantity and remark).
make_throwaway() {
  local sql="$SCRATCH/create.sql" f
  {
    echo "SET NAMES UTF8;"
    echo "CREATE DATABASE '$THROWAWAY_DSN' USER 'SYSDBA' PASSWORD 'plumtree7'"
    echo "  PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;"
    for f in data/sample/*.sql; do echo "INPUT '$PWD/$f';"; done
    cat <<EOF
INSERT INTO PEDIDOS (PROVEEDOR, PEDIDO, FECHA, ALMACEN, FECHAENTREGA, USUARIO, OBSERVACIONES)
  SELECT PROVEEDOR, 9001, FECHA, ALMACEN, FECHAENTREGA, USUARIO, OBSERVACIONES FROM PEDIDOS
   WHERE PROVEEDOR = '000999' AND PEDIDO = 9000;
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE k INTEGER = 0;
BEGIN
  WHILE (k * 2000 < $LINES) DO
  BEGIN
    INSERT INTO PEDIDOSDETALLE (PROVEEDOR, PEDIDO, LINEA, ARTICULO, REFERENCIA, CANTIDAD,
        PRECIO, OBSERVACIONES)
      SELECT PROVEEDOR, 9001, LINEA + :k * 2000, ARTICULO, REFERENCIA, CANTIDAD, PRECIO,
             OBSERVACIONES
        FROM PEDIDOSDETALLE
       WHERE PROVEEDOR = '000999' AND PEDIDO = 9000 AND LINEA + :k * 2000 <= $LINES;
    k = k + 1;
  END
END^
SET TERM ; ^
COMMIT;
EOF
  } >"$sql"
  THROWAWAY_MADE=1
  isql-fb -q -bail -ch UTF8 -i "$sql" >"$SCRATCH/create.log" 2>&1 ||
    { cat "$SCRATCH/create.log" >&2; die "could not create the throwaway database"; }
}

# The uncompressed streams of a document, one file each, in object order.
extract_streams() { # pdf dir
  mkdir -p "$2"
  qpdf --qdf --object-streams=disable --stream-data=uncompress "$1" "$2.qdf.pdf"
  qpdf --json=2 --json-key=qpdf --json-stream-data=file --json-stream-prefix="$2/s" \
    "$2.qdf.pdf" "$2.json"
}
streams_of() { find "$1" -name 's-*' | sort -t- -k2 -n; }

# Documents: id, supplier, selection, database file (cold check), expected db_floor counts.
declare -A E2E_ARGS DB_ARGS DB_FILE EXPECT
E2E_ARGS[date]="-tipodoc PEDIDOS -proveedor 000123 -fecha 2024-05-07"
DB_ARGS[date]="$SAMPLE_DSN fecha 000123 2024-05-07"
EXPECT[date]="headers 3 lines 73"
E2E_ARGS[2000]="-tipodoc PEDIDOS -proveedor 000999 -numero 9000"
DB_ARGS[2000]="$SAMPLE_DSN numero 000999 9000"
EXPECT[2000]="headers 1 lines 2000"
DOCS=(date 2000)
DB_FILE[date]=$SAMPLE_FILE
DB_FILE[2000]=$SAMPLE_FILE

note "preparing in $SCRATCH"
if [ "$LINES" -gt 0 ]; then
  note "creating the throwaway database with a $LINES-line order"
  make_throwaway
  DOCS+=("$LINES")
  E2E_ARGS[$LINES]="-tipodoc PEDIDOS -proveedor 000999 -numero 9001"
  DB_ARGS[$LINES]="$THROWAWAY_DSN numero 000999 9001"
  EXPECT[$LINES]="headers 1 lines $LINES"
  DB_FILE[$LINES]=$THROWAWAY_FILE
fi

# Commands by sample id: "e2e-DOC", "db-DOC", "pdf-DOC", "base-DOC", "at-DOC".
declare -A COMMAND DBFILE_OF
for doc in "${DOCS[@]}"; do
  if [ "$doc" = "$LINES" ]; then
    e2e="$PEDIDOPDF_AT $THROWAWAY_FILE"
  else
    e2e=$PEDIDOPDF
  fi
  # One untimed run gives the document whose streams the PDF floor writes.
  # shellcheck disable=SC2086 # the argument strings split as intended
  $e2e ${E2E_ARGS[$doc]} -filename "$SCRATCH/prep-$doc.pdf" >"$SCRATCH/prep.out" 2>&1 ||
    { cat "$SCRATCH/prep.out" >&2; die "pedidopdf failed on $doc"; }
  extract_streams "$SCRATCH/prep-$doc.pdf" "$SCRATCH/streams-$doc"
  # shellcheck disable=SC2086
  got=$("$DB_FLOOR" ${DB_ARGS[$doc]})
  [ "${got% bytes*}" = "${EXPECT[$doc]}" ] || die "db_floor on $doc: '$got', not '${EXPECT[$doc]}'"

  if [ "$doc" = "$LINES" ]; then
    COMMAND[at-$doc]="$e2e ${E2E_ARGS[$doc]} -filename $SCRATCH/out-at-$doc.pdf"
    # The same tool on the throwaway copy of the 2,000-line order: the base of the per-line cost.
    COMMAND[at-2000]="$PEDIDOPDF_AT $THROWAWAY_FILE ${E2E_ARGS[2000]} -filename $SCRATCH/out-at-2000.pdf"
    DBFILE_OF[at-$doc]=$THROWAWAY_FILE
    DBFILE_OF[at-2000]=$THROWAWAY_FILE
  else
    COMMAND[e2e-$doc]="$e2e ${E2E_ARGS[$doc]} -filename $SCRATCH/out-e2e-$doc.pdf"
    DBFILE_OF[e2e-$doc]=${DB_FILE[$doc]}
    if [ -n "$BASELINE" ]; then
      COMMAND[base-$doc]="$BASELINE ${E2E_ARGS[$doc]} -filename $SCRATCH/out-base-$doc.pdf"
      DBFILE_OF[base-$doc]=${DB_FILE[$doc]}
    fi
  fi
  COMMAND[db-$doc]="$DB_FLOOR ${DB_ARGS[$doc]}"
  DBFILE_OF[db-$doc]=${DB_FILE[$doc]}
  COMMAND[pdf-$doc]="$PDF_FLOOR $SCRATCH/floor-$doc.pdf $(streams_of "$SCRATCH/streams-$doc" | tr '\n' ' ')"
  DBFILE_OF[pdf-$doc]=""
done

# CPU time of the run from the shell's own `times` (children's user and system time, taken
# in this shell, not a subshell), finer than /usr/bin/time's hundredths of a second; the
# share of /usr/bin/time itself is the same fraction of a millisecond for every command.
cpu_between_us() { # times-before times-after
  awk 'function sec(t) { split(t, p, /[ms]/); return p[1] * 60 + p[2] }
    FNR == 2 { c[FILENAME == ARGV[1]] = sec($1) + sec($2) }
    END { printf "%d", (c[0] - c[1]) * 1e6 }' "$1" "$2"
}

# One timed run: appends "id round wall_us peak_kib cpu_us state" to $SAMPLES.
run_timed() { # id round
  local id=$1 state=cold t0 t1 rc=0 peak
  if [ -n "${DBFILE_OF[$id]}" ]; then
    wait_cold "${DBFILE_OF[$id]}" || state=warm
  else
    state=-
  fi
  times >"$SCRATCH/times0.txt"
  t0=$EPOCHREALTIME
  # shellcheck disable=SC2086
  /usr/bin/time -f '%M' -o "$SCRATCH/time.txt" ${COMMAND[$id]} >"$SCRATCH/run.out" 2>&1 ||
    rc=$?
  t1=$EPOCHREALTIME
  times >"$SCRATCH/times1.txt"
  [ $rc -eq 0 ] || { cat "$SCRATCH/run.out" >&2; die "$id failed with status $rc"; }
  peak=$(tail -n 1 "$SCRATCH/time.txt")
  echo -e "$id\t$2\t$((${t1/./} - ${t0/./}))\t$peak\t$(cpu_between_us "$SCRATCH/times0.txt" \
    "$SCRATCH/times1.txt")\t$state" >>"$SAMPLES"
}

# Instructions (millions) by stage, inclusive: callgrind_annotate lists functions by
# inclusive cost, so the first line naming a function is its total.
profile() {
  local doc id stage pattern
  local -a stages=(
    "process start (dynamic loader)|_dl_start "
    "load the templates|loadOrderTemplate"
    "attach (client library, authentication)|TZConnection::connect()"
    "queries (incl. attach)|TZQuery::runStatement()"
    "  client library fetch|isc_dsql_fetch"
    "preparation run|TrpReport::PrepareReport"
    "export|TrpPreviewPages::Export("
    "  prepared pages rebuilt|TrpPreviewPages::GetPage"
    "  deflate|Deflater::compress"
    "  font programs|WriteFontObjects"
    "fonts found and read (in the two above)|FontService::findFace"
    "  fontconfig set-up|FcInitLoadConfigAndFonts"
    "  font files read|FontFace::open("
    "exit handlers|__run_exit_handlers"
  )
  command -v valgrind >/dev/null || die "--profile needs valgrind"
  for doc in date 2000; do
    for id in e2e-$doc db-$doc pdf-$doc; do
      [ -z "${DBFILE_OF[$id]}" ] || wait_cold "${DBFILE_OF[$id]}" || note "$id: database not cold"
      # shellcheck disable=SC2086
      valgrind --tool=callgrind --callgrind-out-file="$SCRATCH/cg-$id.out" ${COMMAND[$id]} \
        >/dev/null 2>&1 || die "$id failed under callgrind"
      callgrind_annotate --inclusive=yes --threshold=100 "$SCRATCH/cg-$id.out" \
        >"$SCRATCH/cg-$id.txt" 2>/dev/null
    done
  done
  millions() { # file pattern
    grep -m1 -F -- "$2" "$1" | awk '{gsub(",", "", $1); n = $1} END {printf "%.1f", n / 1e6}'
  }
  echo
  echo "Instructions by stage (millions, inclusive), one run each under callgrind"
  echo
  echo "| stage | by date (3 orders) | 2,000 lines |"
  echo "|---|---|---|"
  for who in e2e db pdf; do
    echo "| $who: total | $(millions "$SCRATCH/cg-$who-date.txt" "PROGRAM TOTALS") |" \
      "$(millions "$SCRATCH/cg-$who-2000.txt" "PROGRAM TOTALS") |"
  done
  for stage in "${stages[@]}"; do
    pattern=${stage#*|}
    echo "| ${stage%%|*} | $(millions "$SCRATCH/cg-e2e-date.txt" "$pattern") |" \
      "$(millions "$SCRATCH/cg-e2e-2000.txt" "$pattern") |"
  done
}
if [ $PROFILE -eq 1 ]; then
  profile
  exit 0
fi

echo -e "id\tround\twall_us\tpeak_kib\tcpu_us\tstate" >"$SAMPLES"
for ((round = 1; round <= RUNS; round++)); do
  ids=()
  for id in "${!COMMAND[@]}"; do
    case "$id" in
      *-"$LINES" | at-2000) [ "$round" -le "$BIG_RUNS" ] && ids+=("$id") ;;
      *) ids+=("$id") ;;
    esac
  done
  note "round $round/$RUNS: ${#ids[@]} runs"
  for id in $(printf '%s\n' "${ids[@]}" | shuf); do run_timed "$id" "$round"; done
done

# Medians and spread per command, cold (or database-free) runs only.
summary() {
  awk -F'\t' '
    NR > 1 && $6 != "warm" { n[$1]++; w[$1, n[$1]] = $3 / 1000; m[$1, n[$1]] = $4; c[$1, n[$1]] = $5 / 1000 }
    NR > 1 && $6 == "warm" { warm[$1]++ }
    function sortv(a, k, cnt,   i, j, t) {
      for (i = 1; i <= cnt; i++) v[i] = a[k, i]
      for (i = 2; i <= cnt; i++) { t = v[i]; for (j = i - 1; j >= 1 && v[j] > t; j--) v[j + 1] = v[j]; v[j + 1] = t }
    }
    function q(p, cnt,   r) { r = p * (cnt - 1) + 1; return v[int(r)] + (r - int(r)) * (v[int(r) + 1] - v[int(r)]) }
    END {
      for (k in n) {
        sortv(w, k, n[k]); mw = q(0.5, n[k]); q1 = q(0.25, n[k]); q3 = q(0.75, n[k]); lo = v[1]; hi = v[n[k]]
        sortv(c, k, n[k]); mc = q(0.5, n[k])
        sortv(m, k, n[k]); mm = q(0.5, n[k]); mhi = v[n[k]]
        printf "%s\t%d\t%d\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%d\t%d\n", k, n[k], warm[k] + 0, mw, q1, q3, lo, hi, mc, mm, mhi
      }
    }' "$SAMPLES" | sort
}
# Per round: e2e / (db + pdf), so the three runs of a round share the machine's load.
paired_ratio() { # e2e-id db-id pdf-id
  awk -F'\t' -v e="$1" -v d="$2" -v p="$3" '
    NR > 1 && $6 != "warm" { t[$1, $2] = $3 }
    END {
      for (r = 1; r < 10000; r++) if (((e, r) in t) && ((d, r) in t) && ((p, r) in t)) x[++n] = t[e, r] / (t[d, r] + t[p, r])
      for (i = 2; i <= n; i++) { s = x[i]; for (j = i - 1; j >= 1 && x[j] > s; j--) x[j + 1] = x[j]; x[j + 1] = s }
      if (n == 0) { print "-"; exit }
      printf "%.2f (%.2f-%.2f, %d rounds)", (n % 2 ? x[(n + 1) / 2] : (x[n / 2] + x[n / 2 + 1]) / 2), x[1], x[n], n
    }' "$SAMPLES"
}

SUMMARY=$(summary)
col() { awk -F'\t' -v k="$1" -v c="$2" '$1 == k {print $c}' <<<"$SUMMARY"; }

echo
echo "Whole process, $RUNS rounds$([ "$LINES" -eq 0 ] || echo " ($BIG_RUNS with the $LINES-line order)")," \
  "interleaved; wall and CPU in ms, peak resident set in KiB"
echo
echo "| command | runs | warm (left out) | wall median | wall q1-q3 | wall min-max | CPU median | peak RSS median | peak RSS max |"
echo "|---|---|---|---|---|---|---|---|---|"
while IFS=$'\t' read -r k n warm mw q1 q3 lo hi mc mm mhi; do
  echo "| $k | $n | $warm | $mw | $q1-$q3 | $lo-$hi | $mc | $mm | $mhi |"
done <<<"$SUMMARY"
echo
echo "| document | e2e / (db + pdf), wall medians | per-round wall ratio median (min-max) | goal <= 1.3 | CPU medians ratio |"
echo "|---|---|---|---|---|"
for doc in date 2000; do
  for who in e2e base; do
    [ -n "$(col "$who-$doc" 4)" ] || continue
    r=$(awk -v e="$(col "$who-$doc" 4)" -v d="$(col "db-$doc" 4)" -v p="$(col "pdf-$doc" 4)" \
      'BEGIN {printf "%.2f", e / (d + p)}')
    met=$(awk -v r="$r" 'BEGIN {print (r <= 1.3 ? "met" : "not met")}')
    cpu=$(awk -v e="$(col "$who-$doc" 9)" -v d="$(col "db-$doc" 9)" -v p="$(col "pdf-$doc" 9)" \
      'BEGIN {printf "%.2f", e / (d + p)}')
    echo "| $who-$doc | $r | $(paired_ratio "$who-$doc" "db-$doc" "pdf-$doc") | $met | $cpu |"
  done
done
echo
peak2000=$(col e2e-2000 10)
echo "Peak memory, 2,000-line order: ${peak2000:--} KiB (goal <= 24 MiB = 24576 KiB:" \
  "$([ "${peak2000:-99999999}" -le 24576 ] && echo met || echo not met))"
base=$(col at-2000 10)
big=$(col "at-$LINES" 10)
if [ "$LINES" -gt 0 ] && [ -n "$base" ] && [ -n "$big" ]; then
  per=$(awk -v a="$base" -v b="$big" -v n="$LINES" 'BEGIN {printf "%.0f", (b - a) * 1024 / (n - 2000)}')
  echo "Peak memory, throwaway copy: 2,000 lines $base KiB, $LINES lines $big KiB:" \
    "$per bytes per extra line (goal <= 1024: $([ "$per" -le 1024 ] && echo met || echo not met))"
fi
echo
echo "Samples: $SAMPLES$([ $KEEP -eq 1 ] || echo ' (removed at exit; --keep keeps them)')"
