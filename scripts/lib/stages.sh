# Sourced by scripts/test: the timed stages, the sanitizers' settings and report checks, and the
# fuzzer's run.
# shellcheck shell=bash

skarrow_stage_names=()
skarrow_stage_seconds=()
skarrow_stage_name=""
skarrow_stage_start=0

# skarrow_stage NAME: ends the stage before (recording its time) and starts NAME.
skarrow_stage() {
  skarrow_stage_end
  skarrow_stage_name=$1
  skarrow_stage_start=$SECONDS
  echo
  echo "=== $1"
}

skarrow_stage_end() {
  [ -n "$skarrow_stage_name" ] || return 0
  skarrow_stage_names+=("$skarrow_stage_name")
  skarrow_stage_seconds+=($((SECONDS - skarrow_stage_start)))
  skarrow_stage_name=""
}

# Run on exit (scripts/test traps it), so the times show also when a stage fails.
skarrow_stage_summary() {
  local status=$?
  [ -z "$skarrow_stage_name" ] || [ "$status" -eq 0 ] || skarrow_stage_name+=" (FAILED)"
  skarrow_stage_end
  local i total=0 width=10
  for i in "${!skarrow_stage_names[@]}"; do
    [ ${#skarrow_stage_names[$i]} -le "$width" ] || width=${#skarrow_stage_names[$i]}
  done
  echo
  echo "=== times (jobs: $(skarrow_jobs))"
  for i in "${!skarrow_stage_names[@]}"; do
    printf '%-*s %5d s\n' "$width" "${skarrow_stage_names[$i]}" "${skarrow_stage_seconds[$i]}"
    total=$((total + skarrow_stage_seconds[i]))
  done
  printf '%-*s %5d s\n' "$width" "all stages" "$total"
  return "$status"
}

# skarrow_sanitizer_env ROOT REPORT_DIR: the sanitizers' options for everything started after it.
# Every report goes to a file in REPORT_DIR as well as failing its process, so that a report cannot
# hide behind a test that expects a non-zero status.
skarrow_sanitizer_env() {
  local root=$1 reports=$2
  local supp="$root/tests/sanitizers"
  rm -rf "$reports"
  mkdir -p "$reports"
  # A status of its own for a sanitizer's stop, apart from the programs' own 0, 1 and 2.
  local common="halt_on_error=1:exitcode=86:log_path=$reports/report:log_exe_name=1"
  export ASAN_OPTIONS="$common:abort_on_error=0:detect_leaks=1:strict_string_checks=1"
  ASAN_OPTIONS+=":detect_stack_use_after_return=1:check_initialization_order=1"
  ASAN_OPTIONS+=":strict_init_order=1"
  # The runtimes of GCC 12 and clang 14 guess the extent of a library's thread storage from the
  # 16 bytes before it whenever it starts 16 bytes past a page; glibc mallocs those blocks, so
  # there they read the allocator's own chunk header, and LeakSanitizer's tracer then scans a
  # nonsense range and crashes at exit (a program that loads Mesa's libLLVM does so now and then).
  # Without the guess the blocks are still scanned, reached through glibc's own table of them.
  # tests/sanitizers/dynamic_tls_test.sh shows both.
  ASAN_OPTIONS+=":intercept_tls_get_addr=0"
  export LSAN_OPTIONS="exitcode=86:log_path=$reports/report:suppressions=$supp/lsan.supp"
  LSAN_OPTIONS+=":print_suppressions=0"
  export UBSAN_OPTIONS="$common:print_stacktrace=1:report_error_type=1"
  UBSAN_OPTIONS+=":suppressions=$supp/ubsan.supp"
  export TSAN_OPTIONS="$common:second_deadlock_stack=1:suppressions=$supp/tsan.supp"
  TSAN_OPTIONS+=":print_suppressions=0"
}

skarrow_sanitizer_env_clear() {
  unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS TSAN_OPTIONS
}

# skarrow_check_reports REPORT_DIR WHAT: fails, printing them, when any sanitizer wrote a report.
skarrow_check_reports() {
  local reports=$1 what=$2 files=()
  mapfile -t files < <(find "$reports" -type f -size +0 | sort)
  if [ ${#files[@]} -eq 0 ]; then
    echo "$what: no sanitizer report"
    return 0
  fi
  echo "$what: ${#files[@]} sanitizer report(s):" >&2
  local f
  for f in "${files[@]}"; do
    echo "--- $f" >&2
    cat "$f" >&2
  done
  return 1
}

# skarrow_label_programs BUILD_DIR LABEL: the programs of the build tree that LABEL's tests start,
# as target names, one a line (a test's command names them by their built path, alone or after
# a -DNAME=).
skarrow_label_programs() {
  local build=$1 label=$2
  ctest --test-dir "$build" -N -L "$label" --show-only=json-v1 2>/dev/null |
    grep -o "$build/[^\"]*" | sort -u |
    while read -r path; do
      [ -d "$path" ] && continue  # a working directory
      case "$path" in
        *.sh | *.cmake | *.txt) ;;
        *) basename "$path" ;;
      esac
    done
}
