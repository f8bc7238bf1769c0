#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/delegate.h"

namespace {

// Every shape of bound method must reach the object it was bound to, the same way through both calls, and
// compare by object and method whichever way the delegate calls it (straight or through its own function).
using Call = engine::Delegate<void(int)>;

struct Target {
    std::string prefix = "t";
    int sum = 0;
    void Add(int v) { sum += v; }
    void AddTenfold(int v) noexcept { sum += 10 * v; }
    void AddWide(long v) { sum += static_cast<int>(100 * v); }  // the delegate's int is converted
    int Twice(int v) const { return 2 * v + sum; }
    std::string Named(int v) const { return prefix + std::to_string(v + sum); }
};
struct Ahead {
    std::int64_t words[3] = {};
    virtual ~Ahead() = default;
};
// Target's part of it does not start where it starts.
struct Both : Ahead, Target {};
struct Speaker {
    virtual ~Speaker() = default;
    virtual void Say(int v) { said = -v; }
    int said = 0;
};
struct Loud : Speaker {
    void Say(int v) override { said = v; }
};

// Calls `bound` with 1, then detached with 2, and compares it with the same binding made again and with the
// same method on another object.
void ExpectBinding(const Call& bound, const Call& again, const Call& elsewhere) {
    ASSERT_TRUE(bound);
    bound(1);
    bound.InvokeDetached(2);
    EXPECT_EQ(bound, again);
    EXPECT_FALSE(bound == elsewhere);
}

struct Case {
    const char* title;
    std::function<void()> check;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.title; }

class BoundMethods : public ::testing::TestWithParam<Case> {};

TEST_P(BoundMethods, ReachTheirObjectAndCompareByObjectAndMethod) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Delegate, BoundMethods,
    ::testing::Values(
        Case{"a method",
             [] {
                 Target t, u;
                 ExpectBinding({&t, &Target::Add}, {&t, &Target::Add}, {&u, &Target::Add});
                 EXPECT_EQ(t.sum, 3);
                 EXPECT_EQ(u.sum, 0);
                 EXPECT_FALSE(Call(&t, &Target::Add) == Call(&t, &Target::AddTenfold));
             }},
        Case{"a noexcept method",
             [] {
                 Target t, u;
                 ExpectBinding({&t, &Target::AddTenfold}, {&t, &Target::AddTenfold}, {&u, &Target::AddTenfold});
                 EXPECT_EQ(t.sum, 30);
             }},
        Case{"a method whose parameter the call converts",
             [] {
                 Target t, u;
                 ExpectBinding({&t, &Target::AddWide}, {&t, &Target::AddWide}, {&u, &Target::AddWide});
                 EXPECT_EQ(t.sum, 300);
             }},
        Case{"a base's method bound on an object where that base does not come first",
             [] {
                 Both b, c;
                 ExpectBinding({&b, &Target::Add}, {&b, &Target::Add}, {&c, &Target::Add});
                 EXPECT_EQ(b.sum, 3);
                 EXPECT_EQ(b.words[0] + b.words[1] + b.words[2], 0) << "the call landed beside its object";
                 EXPECT_EQ(c.sum, 0);
             }},
        Case{"a virtual method runs the object's override",
             [] {
                 Loud loud, other;
                 Speaker* speaker = &loud;
                 ExpectBinding({speaker, &Speaker::Say}, {speaker, &Speaker::Say}, {static_cast<Speaker*>(&other), &Speaker::Say});
                 EXPECT_EQ(loud.said, 2);
                 EXPECT_EQ(other.said, 0);
             }},
        Case{"const methods that return a value",
             [] {
                 Target t;
                 t.sum = 1;
                 const engine::Delegate<int(int)> twice(&t, &Target::Twice);
                 EXPECT_EQ(twice(5), 11);
                 EXPECT_EQ(twice.InvokeDetached(6), 13);
                 const engine::Delegate<std::string(int)> named(&t, &Target::Named);
                 EXPECT_EQ(named(2), "t3");
                 EXPECT_EQ(named.InvokeDetached(4), "t5");
             }}));

}  // namespace
