#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Db {

// Why an action could not be stored, in the terms a player can act on.
enum class SaveProblem { DiskFull, ReadOnly, DiskError, Damaged, Other };

// What the event bus carries (AppEventType::SAVE_FAILED) when an action rolled back.
struct SaveFailure {
    std::string action;  // "recruit", "merge", ...
    SaveProblem problem = SaveProblem::Other;
    std::string detail;  // the library's own words
};

// One player action (a recruit, a merge, a level end, ...) is one database transaction over everything it
// changes: either the whole action is stored or none of it. The stores change their memory as they write;
// when the action fails, the database rolls back and every participant puts its memory back as it was at
// the start, so the game never shows what the file does not hold.
//
//     if (!Db::SaveTransaction::Run("recruit", [&] { player.ReduceCoins(price, ...); ...; })) return;
//
// Actions nest: an action run inside another one is part of it and fails with it.
class SaveTransaction {
public:
    // Memory that mirrors stored rows (a one-row record, the soldier lists, progress values).
    class Participant {
    public:
        // Returns what puts the state of this moment back.
        virtual std::function<void()> Capture() = 0;
        // A participant that appeared during an action that then failed is not put back but dropped (a
        // record loaded or created inside the action), so that it is read again from the file.
        virtual void Discard() {}

    protected:
        Participant();
        Participant(const Participant&);
        Participant& operator=(const Participant&) { return *this; }
        virtual ~Participant();
    };

    // Runs `work` as one action. False when it threw: the database and every participant are as before,
    // the deferred tasks are dropped, and SAVE_FAILED has been dispatched on the event bus.
    static bool Run(std::string_view action, const std::function<void()>& work);
    // Runs `task` once the enclosing action has been stored (at once when no action is open): what must
    // not happen for a change that may still roll back (events, analytics, animations).
    static void AfterCommit(std::function<void()> task);
    static bool InProgress();
    // The failure of the last action that failed.
    static const SaveFailure& LastFailure();
};

}  // namespace Db
