/*
 * Checks the order and lifetime rules of the event bus. Each table case fills a fresh bus with
 * probes, dispatches, and returns the trace it expects; the test body then compares that with the
 * names the probes really wrote. The probes of a case share one trace, and a registration is built
 * from the probe's address, so a probe must neither move nor die while the bus may still call it.
 * The tests after the table cover removal of a whole type, payload types, throwing listeners,
 * listeners that destroy the bus or their own callback, and unusual type values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/events/event_dispatcher.h"
#include "game/core/events/event_dispatcher_extension.h"
#include "game/core/events/multi_value.h"

namespace {

using namespace Core::Events;

// Named listeners that write their name to a shared trace and may run an action.
struct Probe {
    std::string name;
    std::vector<std::string>* trace;
    std::function<void(AppEvent&)> action;
    void OnEvent(AppEvent& e) {
        trace->push_back(name);
        // The name is already in the trace when the action runs, so a listener that throws or
        // destroys the bus is still recorded, and the names written by a nested dispatch come
        // after its own.
        if (action) action(e);
    }
    // Every call builds a new EventListener from the same object and method. The cases rely on two
    // such values counting as the same callback, both for removal and for spotting a duplicate
    // registration.
    EventListener listener() { return {this, &Probe::OnEvent}; }
};

constexpr auto kType = AppEventType::UPDATE_CURRENCY;

struct Case {
    const char* title;
    // Builds the listeners and registrations, then dispatches; returns the expected trace.
    std::function<std::vector<std::string>(EventDispatcher&, std::vector<Probe>&, std::vector<std::string>&)> run;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// A failing case then shows its title instead of a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.title; }

class DispatchCases : public ::testing::TestWithParam<Case> {};

TEST_P(DispatchCases, CallsListenersInTheExpectedOrder) {
    EventDispatcher bus;
    std::vector<Probe> probes;
    // Add() hands out references into this vector and listeners keep the probes' addresses, so it
    // must not reallocate. The largest cases add four probes; one that needs more than eight has
    // to raise this number first.
    probes.reserve(8);
    std::vector<std::string> trace;
    // The dispatches happen inside run(), so the trace is complete only once it has returned.
    std::vector<std::string> expected = GetParam().run(bus, probes, trace);
    EXPECT_EQ(trace, expected);
}

// The reference stays valid only while the vector keeps to its reserved capacity. The probe starts
// without an action and just records its name until the case sets one.
Probe& Add(std::vector<Probe>& probes, std::vector<std::string>& trace, const std::string& name) {
    probes.push_back({name, &trace, nullptr});
    return probes.back();
}

void Dispatch(EventDispatcher& bus) {
    // The event lives on the stack, which is enough because the listeners run before DispatchEvent
    // returns.
    AppEvent e(kType);
    bus.DispatchEvent(&e);
}

INSTANTIATE_TEST_SUITE_P(
    EventBus, DispatchCases,
    ::testing::Values(
        Case{"priority then insertion order",
             [](EventDispatcher& bus, std::vector<Probe>& p, std::vector<std::string>& t) {
                 bus.AddEventListener(kType, Add(p, t, "a").listener(), 0);
                 bus.AddEventListener(kType, Add(p, t, "b").listener(), 5);
                 // Priorities 0, 5, 0 for a, b, c give b first, and the tie between a and c is
                 // settled by which was added earlier.
                 bus.AddEventListener(kType, Add(p, t, "c").listener(), 0);
                 Dispatch(bus);
                 return std::vector<std::string>{"b", "a", "c"};
             }},
        Case{"adding the same callback twice keeps the first registration",
             [](EventDispatcher& bus, std::vector<Probe>& p, std::vector<std::string>& t) {
                 Probe& a = Add(p, t, "a");
                 bus.AddEventListener(kType, Add(p, t, "b").listener(), 1);
                 bus.AddEventListener(kType, a.listener(), 0);
                 // If this call replaced the first registration, priority 10 would put a ahead of
                 // b; if it added a second one, a would appear twice. The expected b, a rules out
                 // both.
                 bus.AddEventListener(kType, a.listener(), 10);
                 Dispatch(bus);
                 return std::vector<std::string>{"b", "a"};
             }},
        Case{"a listener added during a dispatch waits for the next one",
             [](EventDispatcher& bus, std::vector<Probe>& p, std::vector<std::string>& t) {
                 Probe& late = Add(p, t, "late");
                 Probe& adder = Add(p, t, "adder");
                 // Priority 100 is the highest here, so late leads the second dispatch, yet it is
                 // absent from the first. The adder runs again in that second dispatch and its
                 // repeated add changes nothing, as the callback is already registered.
                 adder.action = [&bus, &late](AppEvent&) { bus.AddEventListener(kType, late.listener(), 100); };
                 bus.AddEventListener(kType, adder.listener());
                 bus.AddEventListener(kType, Add(p, t, "other").listener());
                 Dispatch(bus);
                 Dispatch(bus);
                 return std::vector<std::string>{"adder", "other", "late", "adder", "other"};
             }},
        Case{"a listener removing itself does not make others lose their turn",
             [](EventDispatcher& bus, std::vector<Probe>& p, std::vector<std::string>& t) {
                 bus.AddEventListener(kType, Add(p, t, "a").listener());
                 Probe& self = Add(p, t, "self");
                 // Removing an entry from a list that is being walked by index would move b into
                 // the slot just visited and skip it. The first dispatch must therefore still give
                 // a, self, b, c, and the second a, b, c.
                 self.action = [&bus, &self](AppEvent&) { bus.RemoveEventListener(kType, self.listener()); };
                 bus.AddEventListener(kType, self.listener());
                 bus.AddEventListener(kType, Add(p, t, "b").listener());
                 bus.AddEventListener(kType, Add(p, t, "c").listener());
                 Dispatch(bus);
                 Dispatch(bus);
                 return std::vector<std::string>{"a", "self", "b", "c", "a", "b", "c"};
             }},
        Case{"a listener removing a later one prevents its call",
             [](EventDispatcher& bus, std::vector<Probe>& p, std::vector<std::string>& t) {
                 Probe& remover = Add(p, t, "remover");
                 Probe& victim = Add(p, t, "victim");
                 // Removal works at once, unlike adding: victim is registered and next in line,
                 // but it is gone before its turn comes.
                 remover.action = [&bus, &victim](AppEvent&) { bus.RemoveEventListener(kType, victim.listener()); };
                 bus.AddEventListener(kType, remover.listener());
                 bus.AddEventListener(kType, victim.listener());
                 bus.AddEventListener(kType, Add(p, t, "last").listener());
                 Dispatch(bus);
                 return std::vector<std::string>{"remover", "last"};
             }},
        Case{"removal from a snapshot (after an add in the same dispatch)",
             [](EventDispatcher& bus, std::vector<Probe>& p, std::vector<std::string>& t) {
                 Probe& newcomer = Add(p, t, "newcomer");
                 Probe& victim = Add(p, t, "victim");
                 Probe& first = Add(p, t, "first");
                 // The add comes before the two removals on purpose, so that they happen when the
                 // running dispatch and the updated registrations already differ. The first
                 // dispatch gives first, second, without victim or newcomer; the second gives
                 // second, newcomer.
                 first.action = [&](AppEvent&) {
                     bus.AddEventListener(kType, newcomer.listener());
                     bus.RemoveEventListener(kType, first.listener());
                     bus.RemoveEventListener(kType, victim.listener());
                 };
                 bus.AddEventListener(kType, first.listener());
                 bus.AddEventListener(kType, Add(p, t, "second").listener());
                 bus.AddEventListener(kType, victim.listener());
                 Dispatch(bus);
                 Dispatch(bus);
                 return std::vector<std::string>{"first", "second", "second", "newcomer"};
             }},
        Case{"a nested dispatch of the same type calls everyone, then the outer one goes on",
             [](EventDispatcher& bus, std::vector<Probe>& p, std::vector<std::string>& t) {
                 Probe& nester = Add(p, t, "nester");
                 // The flag belongs to the stored action, so the nested call of the same probe
                 // sees it. It has to be set before Dispatch, or the nesting would never end. The
                 // inner dispatch runs a, nester, z to its end, and then the outer one continues
                 // with its own z.
                 nester.action = [&bus, done = false](AppEvent&) mutable {
                     if (done) return;
                     done = true;
                     Dispatch(bus);
                 };
                 bus.AddEventListener(kType, Add(p, t, "a").listener(), 2);
                 bus.AddEventListener(kType, nester.listener(), 1);
                 bus.AddEventListener(kType, Add(p, t, "z").listener(), 0);
                 Dispatch(bus);
                 return std::vector<std::string>{"a", "nester", "a", "nester", "z", "z"};
             }},
        Case{"changes made inside a nested dispatch hold for the outer one too",
             [](EventDispatcher& bus, std::vector<Probe>& p, std::vector<std::string>& t) {
                 Probe& late = Add(p, t, "late");
                 Probe& victim = Add(p, t, "victim");
                 Probe& nester = Add(p, t, "nester");
                 nester.action = [&bus, done = false](AppEvent&) mutable {
                     if (done) return;
                     done = true;
                     Dispatch(bus);
                 };
                 Probe& remover = Add(p, t, "remover");
                 // This first runs inside the nested dispatch that nester starts. That gives
                 // nester, nester, remover, and then the outer dispatch adds its own remover. The
                 // victim is skipped in both, and late, though priority 5 puts it on top, waits
                 // for the second top-level dispatch, which gives late, nester, remover.
                 remover.action = [&, done = false](AppEvent&) mutable {
                     if (done) return;
                     done = true;
                     bus.RemoveEventListener(kType, victim.listener());
                     bus.AddEventListener(kType, late.listener(), 5);
                 };
                 bus.AddEventListener(kType, nester.listener(), 2);
                 bus.AddEventListener(kType, remover.listener(), 1);
                 bus.AddEventListener(kType, victim.listener(), 0);
                 Dispatch(bus);
                 Dispatch(bus);
                 return std::vector<std::string>{"nester", "nester", "remover", "remover", "late", "nester", "remover"};
             }},
        Case{"StopPropagation in the first listener",
             [](EventDispatcher& bus, std::vector<Probe>& p, std::vector<std::string>& t) {
                 Probe& stopper = Add(p, t, "stopper");
                 stopper.action = [](AppEvent& e) { e.StopPropagation(); };
                 bus.AddEventListener(kType, stopper.listener(), 1);
                 bus.AddEventListener(kType, Add(p, t, "never").listener());
                 Dispatch(bus);
                 return std::vector<std::string>{"stopper"};
             }},
        Case{"the last listener removing itself mid-dispatch drops the type safely",
             [](EventDispatcher& bus, std::vector<Probe>& p, std::vector<std::string>& t) {
                 Probe& only = Add(p, t, "only");
                 Probe& again = Add(p, t, "again");
                 // The removal leaves the type with no listeners while it is still being
                 // dispatched, and the add then starts it afresh. The new listener must miss the
                 // running dispatch and get the next one, hence only, again.
                 only.action = [&](AppEvent&) {
                     bus.RemoveEventListener(kType, only.listener());
                     bus.AddEventListener(kType, again.listener());
                 };
                 bus.AddEventListener(kType, only.listener());
                 Dispatch(bus);
                 Dispatch(bus);
                 return std::vector<std::string>{"only", "again"};
             }}));

TEST(EventBus, RemovingWithoutACallbackRemovesTheWholeType) {
    EventDispatcher bus;
    std::vector<std::string> trace;
    Probe a{"a", &trace, nullptr}, b{"b", &trace, nullptr};
    bus.AddEventListener(kType, a.listener());
    bus.AddEventListener(kType, b.listener());
    // The same callback under a second type shows that removing kType below leaves other types
    // alone.
    bus.AddEventListener(AppEventType::HideMergeable, a.listener());
    EXPECT_TRUE(bus.HasListener(kType));
    bus.RemoveEventListener(kType);
    EXPECT_FALSE(bus.HasListener(kType));
    EXPECT_TRUE(bus.HasListener(AppEventType::HideMergeable));
    Dispatch(bus);
    EXPECT_TRUE(trace.empty());
    bus.RemoveAllEventListeners();
    EXPECT_FALSE(bus.HasListener(AppEventType::HideMergeable));
    bus.AddEventListener(kType, EventListener{});  // an empty callback is ignored
    EXPECT_FALSE(bus.HasListener(kType));
    bus.DispatchEvent(nullptr);  // an empty event is nothing
}

TEST(EventBus, PayloadsAreReadStrictly) {
    AppEvent coins = AppEvent::Create<float>(kType, 1.5f);
    EXPECT_FLOAT_EQ(coins.GetValue<float>(), 1.5f);
    // The stored type must match exactly: a float is not converted, not even to the wider double.
    EXPECT_THROW(coins.GetValue<int>(), InvalidCastException);
    EXPECT_THROW(coins.GetValue<double>(), InvalidCastException);

    AppEvent empty(AppEventType::HideMergeable);
    // An event without a payload reads as a default for a string or a pointer, while a plain value
    // such as int throws.
    EXPECT_EQ(empty.GetValue<std::string>(), "");
    EXPECT_EQ(empty.GetValue<int*>(), nullptr);
    EXPECT_THROW(empty.GetValue<int>(), InvalidCastException) << "a value type cannot be read from nothing";
    EXPECT_EQ(empty.Clone()->Type, AppEventType::HideMergeable);

    auto mv = MultiValue<>::Create(3, std::string("x"), 2.5f);
    EXPECT_EQ(std::any_cast<int>(mv[0]), 3);
    EXPECT_EQ(std::any_cast<std::string>(mv[1]), "x");
    // Three values have the indices 0 to 2, so 3 is the first one past the end; a negative index
    // gives the same exception.
    EXPECT_THROW(mv[3], std::out_of_range);
    EXPECT_THROW(mv[-1], std::out_of_range);

    EventDispatcher bus;
    std::vector<std::string> seen;
    auto listener = [&](AppEvent& e) {
        auto v = e.GetValue<MultiValue<int, std::string>>();
        seen.push_back(std::to_string(v.v1) + v.v2);
    };
    bus.AddEventListener(AppEventType::ChangeRoadSkin, listener);
    // The extension packs the two arguments into one MultiValue. The types must come out as int
    // and std::string, which is why the text is passed as a std::string: the listener reads the
    // payload strictly, and a literal would arrive as another type.
    EventDispatcherExtension::DispatchEvent(bus, AppEventType::ChangeRoadSkin, 7, std::string("Desert"));
    EXPECT_EQ(seen, (std::vector<std::string>{"7Desert"}));
}

TEST(EventBus, AListenerThatThrowsPropagatesAndTheBusKeepsWorking) {
    EventDispatcher bus;
    std::vector<std::string> trace;
    Probe thrower{"thrower", &trace, [](AppEvent&) { throw std::runtime_error("listener failed"); }};
    Probe after{"after", &trace, nullptr};
    bus.AddEventListener(kType, thrower.listener(), 1);
    bus.AddEventListener(kType, after.listener());
    // The thrower has the higher priority, so the exception leaves the dispatch before after gets
    // its turn. That is why after appears only once in the final trace, from the second dispatch.
    EXPECT_THROW(Dispatch(bus), std::runtime_error);
    bus.RemoveEventListener(kType, thrower.listener());
    Dispatch(bus);
    EXPECT_EQ(trace, (std::vector<std::string>{"thrower", "after"}));
}

}  // namespace

namespace {

// What a listener may take away while it runs: the bus itself, or (a capturing lambda) its own last copy.
TEST(EventBus, AListenerMayDestroyTheBusOrItsOwnCallbackWhileItRuns) {
    std::vector<std::string> trace;
    auto bus = std::make_unique<EventDispatcher>();
    // The bus is destroyed while its own DispatchEvent is still on the stack. The dispatch must go
    // on from data that outlives the bus, since next is still expected to be called.
    Probe destroyer{"destroyer", &trace, [&](AppEvent&) { bus.reset(); }};
    Probe next{"next", &trace, nullptr};
    bus->AddEventListener(kType, destroyer.listener(), 1);
    bus->AddEventListener(kType, next.listener());
    AppEvent e(kType);
    bus->DispatchEvent(&e);
    EXPECT_EQ(bus, nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"destroyer", "next"}));

    EventDispatcher own;
    const std::string word(64, 'w');  // on the heap, so that a freed capture would show
    own.AddEventListener(kType, [&own, &trace, word](AppEvent&) {
        own.RemoveEventListener(kType);  // the bus's copy of this callback goes
        // This reads the capture after the registration that held it was removed, so the dispatch
        // has to keep the callable alive until it returns.
        trace.push_back(word.substr(0, 3));
    });
    Dispatch(own);
    Dispatch(own);
    EXPECT_EQ(trace.back(), "www");
    EXPECT_EQ(trace.size(), 3u);
}

TEST(EventBus, TypesOutsideTheGamesOwnRangeWorkAlike) {
    EventDispatcher bus;
    std::vector<std::string> trace;
    Probe probe{"p", &trace, nullptr};
    // Negative, large and None values must each go through add, dispatch and remove like any named
    // type. The dispatch after the removal adds nothing, so three types leave exactly three
    // entries.
    for (const auto type : {static_cast<AppEventType>(-7), static_cast<AppEventType>(1000), AppEventType::None}) {
        bus.AddEventListener(type, probe.listener());
        EXPECT_TRUE(bus.HasListener(type));
        AppEvent e(type);
        bus.DispatchEvent(&e);
        bus.RemoveEventListener(type, probe.listener());
        EXPECT_FALSE(bus.HasListener(type));
        bus.DispatchEvent(&e);
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"p", "p", "p"}));
}

}  // namespace
