#pragma once
// Opens links in the system's browser or store: the one way the game leaves itself. Only http,
// https and the store's "market://" links are accepted; the system opener (xdg-open) is started
// directly with the link as its one argument, never through a shell, so characters such as
// ; | & $ ` in a link are passed on as text.
//
// Starting the opener is off until the app turns it on for a windowed run, so tests and
// headless runs never start a program: while it is off an accepted link is only recorded (and
// logged) for them to read.
#include <string>
#include <vector>

class UrlOpener {
public:
    // True when the link was accepted (and started or recorded); false when refused or when the
    // opener could not be started (each with an error line).
    static bool Open(const std::string& url);
    // The accepted form: an allowed scheme, something after it, no white space or control
    // characters, at most kMaxLength bytes.
    static bool IsAllowed(const std::string& url);
    // The program and arguments Open starts for an accepted link.
    static std::vector<std::string> CommandFor(const std::string& url);

    // app/: on for a windowed run; off (the default) records instead of starting anything.
    static void SetLaunchEnabled(bool enabled);
    static bool launchEnabled();

    // Accepted links that were recorded rather than started, oldest first (the last 100).
    static std::vector<std::string> RecordedUrls();
    static void ClearRecordedUrls();
    // How many times the system opener was started in this run.
    static int launchCount();

    static constexpr size_t kMaxLength = 4096;
};
