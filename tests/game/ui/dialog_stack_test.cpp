#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/dialogs/loading_dialog.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

using Dialogs::Dialog;
using Dialogs::DialogUtil;

// A plain dialog that records the order of closes.
class ProbeDialog : public Dialog {
public:
    static std::vector<std::string>& closes() {
        static std::vector<std::string> c;
        return c;
    }
    using Dialog::Close;
    void Close(Dialogs::Action onComplete, bool isCloseAnim) override {
        closes().push_back(gameObject().name().substr(0, 1));
        Dialog::Close(std::move(onComplete), isCloseAnim);
    }
};

class DialogStackTest : public mf::test::UiTest {
protected:
    void SetUp() override {
        SetUpScene();
        ProbeDialog::closes().clear();
        for (const char* name : {"A", "B", "C"})
            engine::Resources::RegisterPrefab(std::string("Dialogs/") + name, [](engine::GameObject& root) {
                auto* d = root.AddComponent<ProbeDialog>();
                Dialogs::BuildDialogFrame(root, *d, 0);
            });
    }

    std::string Stack() const {
        std::string s;
        for (const auto& d : Dialog::dialogs()) s += d ? d->gameObject().name().substr(0, 1) : "x";
        return s;
    }

    std::map<std::string, engine::Ref<Dialog>> shown;
};

// Each script runs operations on dialogs named by one letter ("L" is the loading overlay, which keeps
// itself open on a back request), then a frame, and checks the stack (bottom to top, "x" for a dead entry),
// which dialogs are still alive, the answers to back requests and the order of closes.
struct StackCase {
    const char* script;
    const char* stack;
    const char* alive;
    const char* backAnswers;
    const char* closeOrder;
};

TEST_F(DialogStackTest, Scripts) {
    const StackCase cases[] = {
        // Closing A pops B too; B stays on screen but is no longer found.
        {"+A +B -A", "", "B", "", "A"},
        {"+A +B +C *", "", "", "", "CBA"},
        // Back closes the top one; with nothing open it answers false.
        {"+A +B < <", "", "", "11", "BA"},
        {"<", "", "", "0", ""},
        // The loading overlay answers a back request itself: true, and nothing closes.
        {"+A +L <", "AL", "AL", "1", ""},
        // A dialog destroyed by other means is skipped by queries, dropped by a back request.
        {"+A +B xB", "Ax", "A", "", ""},
        {"+A +B xB <", "", "", "1", "A"},
        // Closing all stops at a dead top and empties the stack.
        {"+A +B xB *", "", "A", "", ""},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.script);
        shown.clear();
        ProbeDialog::closes().clear();
        std::string answers;
        std::istringstream ops(c.script);
        for (std::string op; ops >> op;) {
            const std::string name = op.substr(1);
            if (op[0] == '+') {
                shown[name] = name == "L" ? (Dialogs::LoadingDialog::StartLoading(), Dialogs::LoadingDialog::loadingPanel())
                                          : DialogUtil::ShowDialog(name);
            } else if (op[0] == '-') {
                shown[name]->Close();
            } else if (op[0] == 'x') {
                engine::DestroyImmediate(&shown[name]->gameObject());
            } else if (op == "*") {
                Dialog::CloseAllDialogs();
            } else if (op == "<") {
                answers += Dialog::TryCloseDialog() ? "1" : "0";
            }
        }
        Step();
        EXPECT_EQ(Stack(), c.stack);
        std::string alive;
        for (auto& [name, d] : shown)
            if (d) alive += name;
        EXPECT_EQ(alive, c.alive);
        EXPECT_EQ(answers, c.backAnswers);
        std::string closes;
        for (auto& n : ProbeDialog::closes()) closes += n;
        EXPECT_EQ(closes, c.closeOrder);
        EXPECT_EQ(Dialog::CheckDialogShowing("B"), std::string(c.stack).find('B') != std::string::npos);
        Dialogs::LoadingDialog::End(true);
        Dialog::CloseAllDialogs(false);
        Dialog::ClearAllDialogs();
        Step();
    }
}

TEST_F(DialogStackTest, CloseCallbackRunsOnceWhenTheLastDialogCloses) {
    int runs = 0;
    Dialog::AppendCloseCallBack([&] { ++runs; });
    EXPECT_EQ(runs, 1);  // nothing open: at once

    Dialog* a = DialogUtil::ShowDialog("A");
    Dialog* b = DialogUtil::ShowDialog("B");
    Dialog::AppendCloseCallBack([&] { ++runs; });
    b->Close();
    EXPECT_EQ(runs, 1);
    a->Close();
    EXPECT_EQ(runs, 2);
    DialogUtil::ShowDialog("C")->Close();
    EXPECT_EQ(runs, 2);
}

TEST_F(DialogStackTest, BackdropClosesOnlyAfterThePopIn) {
    Dialog* a = DialogUtil::ShowDialog("A");
    a->RegisteredCloseButtonEvent();
    engine::Ref<Dialog> ref = a;
    auto click = [&] { engine::ExecuteEvents::RaisePointerClick(a->background->gameObject()); };
    StepSeconds(0.3);
    click();
    Step();
    ASSERT_TRUE(ref);
    EXPECT_TRUE(Dialog::CheckDialogShowing("A"));
    StepSeconds(0.3);
    click();
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(DialogStackTest, DelayedCompletionDiesWithTheDialog) {
    bool ran = false, ranKept = false;
    Dialog* a = DialogUtil::CreateDialog("A");
    a->Show([&] { ran = true; }, 2);
    Dialog* b = DialogUtil::CreateDialog("B");
    b->Show([&] { ranKept = true; }, 2);
    StepSeconds(1);
    engine::Destroy(&a->gameObject());
    StepSeconds(1.5);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(ranKept);
}

TEST_F(DialogStackTest, BackKeyClosesTheTopDialog) {
    engine::Ref<Dialog> a = DialogUtil::ShowDialog("A");
    engine::Input::PressBack();
    Step(2);
    EXPECT_FALSE(a);
}

TEST_F(DialogStackTest, MissingTemplateShowsNothing) {
    EXPECT_EQ(DialogUtil::ShowDialog(""), nullptr);
    EXPECT_EQ(DialogUtil::ShowDialog("NoSuchDialog"), nullptr);
    EXPECT_TRUE(Logged("no dialog template Dialogs/NoSuchDialog"));
    EXPECT_TRUE(Dialog::dialogs().empty());
}

}  // namespace
