/*
 * Runs a player action as one database transaction and keeps memory in step with it. Run takes a
 * restore function from each registered participant, does the work and commits; on failure it
 * restores memory, discards participants created meanwhile and announces the failure. After a
 * commit it settles the generation and then runs the deferred tasks. Nested calls join the
 * outermost action through the shared depth.
 */
#include "game/config/db/save_transaction.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/log.h"
#include "game/config/db/database_helper.h"
#include "game/config/db/save_generation.h"
#include "game/config/db/sqlite_connection.h"
#include "game/core/events/event_dispatcher_extension.h"
#include "game/core/reg.h"
#include "game/core/run_local.h"

namespace Db {
namespace {

// Participants register for as long as they live, which may outlast any process-local state (a record
// kept in a static slot): the list is never destroyed.
std::vector<SaveTransaction::Participant*>& Participants() {
    static auto* participants = new std::vector<SaveTransaction::Participant*>();
    return *participants;
}

// A depth of 0 means no action is running. The two lists belong to the current outermost action,
// while lastFailure outlives it and is not cleared by a later success.
struct ActionState {
    int depth = 0;
    std::vector<std::function<void()>> afterCommit;
    std::vector<SaveTransaction::Participant*> joined;  // registered while the action ran
    SaveFailure lastFailure;
};

ActionState& S() {
    static Core::RunLocal<ActionState> state;
    return *state;
}

SaveProblem ProblemOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return SaveProblem::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return SaveProblem::ReadOnly;
        default:
            return SaveProblem::DiskError;
    }
}

SaveProblem ProblemOfSqlite(int code) {
    // An extended code keeps the primary one in its low byte: 1034 (SQLITE_IOERR_FSYNC) is 4 * 256
    // + 10, so it is handled as 10.
    switch (code & 0xFF) {  // the primary code of an extended one
        case 13:            // SQLITE_FULL
            return SaveProblem::DiskFull;
        case 8:  // SQLITE_READONLY
        case 3:  // SQLITE_PERM
            return SaveProblem::ReadOnly;
        case 10:  // SQLITE_IOERR
        case 14:  // SQLITE_CANTOPEN
            return SaveProblem::DiskError;
        case 11:  // SQLITE_CORRUPT
        case SQLITE_NOTADB_CODE:
            return SaveProblem::Damaged;
        default:
            return SaveProblem::Other;
    }
}

// Rethrows the stored exception to sort it by type. filesystem_error must be caught before
// std::exception, its base, or its error code would be lost.
SaveFailure Classify(std::string_view action, std::exception_ptr error) {
    SaveFailure failure;
    failure.action = std::string(action);
    try {
        std::rethrow_exception(error);
    } catch (const SQLiteException& e) {
        failure.problem = ProblemOfSqlite(e.code);
        failure.detail = e.what();
    } catch (const std::filesystem::filesystem_error& e) {
        failure.problem = ProblemOfErrno(e.code().value());
        failure.detail = e.what();
    } catch (const std::exception& e) {
        failure.detail = e.what();
    } catch (...) {
        failure.detail = "an unknown error";
    }
    return failure;
}

void Announce(const SaveFailure& failure) {
    engine::ErrorLog::Refused("the action \"" + failure.action + "\" was not saved and was undone: " + failure.detail);
    Core::Events::EventDispatcherExtension::DispatchEvent(Core::Reg::EventDispatcher(),
                                                          Core::Events::AppEventType::SAVE_FAILED, failure);
}

}  // namespace

SaveTransaction::Participant::Participant() {
    Participants().push_back(this);
    // Made after the snapshots were taken, it has no state to go back to; a failed action calls
    // Discard on it instead.
    if (S().depth > 0) S().joined.push_back(this);
}

// The list holds addresses, so a copy has to register itself under its own.
SaveTransaction::Participant::Participant(const Participant&) : Participant() {}

SaveTransaction::Participant::~Participant() {
    auto& all = Participants();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    auto& joined = S().joined;
    joined.erase(std::remove(joined.begin(), joined.end(), this), joined.end());
}

bool SaveTransaction::InProgress() {
    return S().depth > 0;
}

const SaveFailure& SaveTransaction::LastFailure() {
    return S().lastFailure;
}

// Tasks from nested actions also wait for the outermost commit, and a failed action drops them
// unrun.
void SaveTransaction::AfterCommit(std::function<void()> task) {
    if (!task) return;
    if (InProgress())
        S().afterCommit.push_back(std::move(task));
    else
        task();
}

bool SaveTransaction::Run(std::string_view action, const std::function<void()>& work) {
    ActionState& s = S();
    if (s.depth > 0) {
        // Part of the enclosing action: its failure is the enclosing action's failure.
        ++s.depth;
        // The exception must reach the outermost Run: if enclosing work swallowed it, the
        // half-done inner changes would be committed with the rest.
        try {
            work();
        } catch (...) {
            --s.depth;
            throw;
        }
        --s.depth;
        return true;
    }

    std::vector<std::pair<Participant*, std::function<void()>>> restores;
    restores.reserve(Participants().size());
    // Capture must not create or destroy participants, as that would change the list being walked.
    // If it throws, depth is still 0 and no work has begun.
    for (Participant* p : Participants())
        restores.emplace_back(p, p->Capture());
    s.depth = 1;
    s.afterCommit.clear();
    s.joined.clear();
    std::exception_ptr failed;
    SQLiteConnection* connection = nullptr;
    std::int64_t generation = 0;
    try {
        connection = &DatabaseHelper::Instance()->Connection();
        connection->RunInTransaction([&] {
            work();
            // Advanced after the work but before the commit, so the count and the action's rows
            // are stored together or not at all.
            generation = SaveGeneration::Advance(*connection);
        });
    } catch (...) {
        failed = std::current_exception();
    }
    // The state is reset before restores and tasks run: a task may then start a Run of its own,
    // which clears these lists, without losing the tasks still waiting here.
    s.depth = 0;
    std::vector<std::function<void()>> deferred = std::move(s.afterCommit);
    s.afterCommit.clear();
    std::vector<Participant*> joined = std::move(s.joined);
    s.joined.clear();

    if (failed) {
        // The work or an earlier restore may have destroyed a participant, so its pointer is
        // looked up in the list before use.
        auto alive = [](Participant* p) {
            return std::find(Participants().begin(), Participants().end(), p) != Participants().end();
        };
        for (auto it = restores.rbegin(); it != restores.rend(); ++it)
            if (it->second && alive(it->first)) it->second();
        // Dropping one may destroy others (a record owns its lists): only those still alive are dropped.
        for (auto it = joined.rbegin(); it != joined.rend(); ++it)
            if (alive(*it)) (*it)->Discard();
        s.lastFailure = Classify(action, failed);
        // Memory is already restored, so handlers of the event see the state from before the
        // action.
        Announce(s.lastFailure);
        return false;
    }
    engine::Log::Debug("saved: " + std::string(action));
    SaveGeneration::Settle(*connection, generation);
    // The action is committed by now; a task that throws would leave Run without its result and
    // skip the tasks after it.
    for (auto& task : deferred)
        task();
    return true;
}

}  // namespace Db
