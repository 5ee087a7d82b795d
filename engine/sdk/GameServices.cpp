/*
 * Implements game services twice: over a key-value store, and as a scripted recorder for tests.
 * The local service accepts reports only after Authenticate, and its report methods read the
 * stored value through Progress, Steps or BestScore before they decide what to write. The recorder
 * stores no results; it appends one text per call to `calls` and replies from `signIn` and
 * `reportResult`. Callbacks run inside the call, except for sign-ins held until AnswerSignIn.
 */
#include "engine/sdk/GameServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/data/Prefs.h"

namespace engine::sdk {

namespace {

constexpr const char* ACHIEVEMENTS_SCREEN = "Game services: the achievements screen opens";
constexpr const char* LEADERBOARD_SCREEN = "Game services: the leaderboard {} opens (best {})";

// The prefixes keep the kinds of entry apart, so one id can have both progress and steps.
std::string ProgressKey(const std::string& id) { return "progress/" + id; }
std::string StepsKey(const std::string& id) { return "steps/" + id; }
std::string ScoreKey(const std::string& board) { return "score/" + board; }

// Accepts a text only when all of it is a number that fits T: "42" gives 42, but "42x" leaves a
// rest and gives `def`.
template <class T>
T Parse(const std::string& text, T def) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : def;
}

}  // namespace

LocalGameServices::LocalGameServices(std::unique_ptr<Prefs> store, std::string userName)
    : store(std::move(store)), userName(std::move(userName)) {}

LocalGameServices::~LocalGameServices() = default;

void LocalGameServices::Authenticate(Result done) {
    signedIn = true;
    if (done) done(true);
}

double LocalGameServices::Progress(const std::string& achievement) const {
    const double p = Parse<double>(store->GetString(ProgressKey(achievement)), 0.0);
    // The parser accepts "inf" and "nan" as numbers, and a NaN would pass through clamp unchanged,
    // so both count as no progress.
    return std::isfinite(p) ? std::clamp(p, 0.0, 100.0) : 0.0;
}

int LocalGameServices::Steps(const std::string& achievement) const {
    return std::max(0, store->GetInt(StepsKey(achievement)));
}

int64_t LocalGameServices::BestScore(const std::string& board) const {
    return Parse<int64_t>(store->GetString(ScoreKey(board)), 0);
}

void LocalGameServices::ReportProgress(const std::string& achievement, double progress, Result done) {
    // `ok` tells whether the report was acceptable, not whether it changed anything: with 60
    // stored, a report of 40 succeeds and writes nothing, while 150 is stored as 100.
    const bool ok = signedIn && std::isfinite(progress);
    // Progress never goes back, as on the platform.
    if (ok && progress > Progress(achievement))
        store->SetString(ProgressKey(achievement), fmt::format("{}", std::min(progress, 100.0)));
    if (done) done(ok);
}

void LocalGameServices::IncrementAchievement(const std::string& achievement, int steps, Result done) {
    const bool ok = signedIn && steps > 0;
    if (ok) {
        // Added in 64 bits so that the sum stops at the 32-bit maximum instead of overflowing:
        // 2147483647 plus 5 stays 2147483647.
        const int64_t total = static_cast<int64_t>(Steps(achievement)) + steps;
        store->SetInt(StepsKey(achievement), static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
    }
    if (done) done(ok);
}

void LocalGameServices::ReportScore(int64_t score, const std::string& board, Result done) {
    // BestScore gives 0 for a board without an entry, so the key is checked as well: a first score
    // of -5 is stored, and -3 then replaces it.
    if (signedIn && (!store->HasKey(ScoreKey(board)) || score > BestScore(board)))
        store->SetString(ScoreKey(board), std::to_string(score));
    if (done) done(signedIn);
}

void LocalGameServices::ShowAchievementsUI() {
    if (!signedIn) return;
    Log::Info(ACHIEVEMENTS_SCREEN);
}

void LocalGameServices::ShowLeaderboardUI(const std::string& board) {
    if (!signedIn) return;
    Log::Info(fmt::format(LEADERBOARD_SCREEN, board, BestScore(board)));
}

void RecordingGameServices::SetDebugLog(bool on) { calls.push_back(fmt::format("debug {}", on ? 1 : 0)); }

void RecordingGameServices::Authenticate(Result done) {
    calls.push_back("authenticate");
    switch (signIn) {
        case SignIn::Accept:
            signedIn = true;
            if (done) done(true);
            break;
        case SignIn::Decline:
            if (done) done(false);
            break;
        // Queued even when the callback is empty, so each AnswerSignIn still matches one
        // Authenticate.
        case SignIn::Pending: pendingSignIns.push_back(std::move(done)); break;
    }
}

void RecordingGameServices::AnswerSignIn(bool result) {
    if (pendingSignIns.empty()) return;
    // Removed from the queue, and the sign-in state set, before the call: the callback sees the
    // new state and may authenticate again. A false result leaves an earlier sign-in in place.
    auto done = std::move(pendingSignIns.front());
    pendingSignIns.pop_front();
    if (result) signedIn = true;
    if (done) done(result);
}

void RecordingGameServices::SignOut() {
    calls.push_back("sign out");
    signedIn = false;
}

void RecordingGameServices::ReportProgress(const std::string& achievement, double progress, Result done) {
    // Rounded to one decimal, so 33.333 is noted as "33.3". The call is noted whether or not
    // anyone is signed in.
    calls.push_back(fmt::format("progress {} {:.1f}", achievement, progress));
    if (done) done(reportResult);
}

void RecordingGameServices::IncrementAchievement(const std::string& achievement, int steps, Result done) {
    calls.push_back(fmt::format("increment {} {}", achievement, steps));
    if (done) done(reportResult);
}

void RecordingGameServices::ReportScore(int64_t score, const std::string& board, Result done) {
    calls.push_back(fmt::format("score {} {}", board, score));
    if (done) done(reportResult);
}

std::vector<std::string> RecordingGameServices::Reports() const {
    std::vector<std::string> reports;
    for (const auto& c : calls)
        if (c.rfind("progress ", 0) == 0 || c.rfind("increment ", 0) == 0 || c.rfind("score ", 0) == 0)
            reports.push_back(c);
    return reports;
}

int RecordingGameServices::SignIns() const {
    // Counts attempts, including declined and pending ones.
    return static_cast<int>(std::count(calls.begin(), calls.end(), "authenticate"));
}

}  // namespace engine::sdk
