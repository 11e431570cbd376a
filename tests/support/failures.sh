# Sourced by the shell tests: counts failures and goes on, so that one run
# reports them all; a test ends with `exit $((failures > 0))`.
failures=0

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
