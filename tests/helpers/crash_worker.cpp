// The process that the crash-safety test kills: it starts the game's database as the game does, then runs
// the operations of crash_ops.h from a given index on, writing "done <index>" to standard output after each
// one has returned. It never stops by itself before a large number of operations.
//
//     mf_crash_worker <data folder> <resources folder> <first index>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/config/db/database.h"
#include "game/state/prefs/kv_storage.h"
#include "tests/helpers/crash_ops.h"

namespace {
void Say(const std::string& line) {
    std::string text = line + "\n";
    ssize_t ignored = ::write(STDOUT_FILENO, text.data(), text.size());
    (void)ignored;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 64;
    engine::Log::SetEnabled(false);
    engine::Application::SetPersistentDataPath(argv[1]);
    engine::Resources::SetRoot(argv[2]);
    const int first = std::atoi(argv[3]);

    engine::Engine engine;
    engine::GameObject::Create("Database")->AddComponent<Database>();
    while (!Database::IsLoaded()) {
        if (Database::HasFailed()) return 2;
        engine.Step(1.0 / 60.0);
    }
    UserDataStore* record = UserDataStore::Instance();
    SoldierStore& store = record->SoldierStore();
    mf::crash::Snapshot model =
        mf::crash::Read(*Database::instance()->connection, KVStorage::GetInt(mf::crash::CounterKey));
    Say("ready");

    using mf::crash::OpKind;
    for (int index = first; index < first + 1000000; ++index) {
        const mf::crash::Op op = mf::crash::PlanOp(index, model);
        switch (op.kind) {
            case OpKind::AddSoldier:
                store.AddSoldier(op.a, 1);
                break;
            case OpKind::Place:
                store.UpdateFightSoldier(op.a, op.b);
                break;
            case OpKind::Upgrade:
                store.UpgradeSoldier(*store.GetSoldierDataByRecordID(op.a));
                break;
            case OpKind::AddCoins:
                record->AddCoins(op.a, VirtualEarnOrigin::None);
                break;
            case OpKind::ReduceCoins:
                record->ReduceCoins(op.a, VirtualSpendOrigin::None);
                break;
            case OpKind::Counter:
                KVStorage::SetInt(mf::crash::CounterKey, model.counter + 1);
                if (!KVStorage::Flush()) return 3;
                break;
            case OpKind::Unplace:
                store.RemoveFightSoldier(op.a);
                break;
            case OpKind::RemoveSoldier:
                store.RemoveCollectedSoldier(op.a);
                break;
        }
        mf::crash::Apply(model, op);
        Say("done " + std::to_string(index));
    }
    return 0;
}
