# Sourced by program tests of other garage screens: marks today's first garage visit as made in a
# profile, so the top bar does not open the daily panel over those screens 2 s after the start.
# Runs with --fixed-dt and no --date start the virtual calendar at 2026-01-01 00:00 UTC; the game
# reads its local day of the year, as `date` does here.
daily_seen() {  # profile folder
    mkdir -p "$1"
    sqlite3 "$1/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value);
                           INSERT OR REPLACE INTO prefs VALUES('IsFirstEnter_TodayData', 'int', $(date -d @1767225600 +%-j));"
}
