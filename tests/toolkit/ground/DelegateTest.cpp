/*
 * Checks a list of delegates, each an object paired with one of its member functions, that calls
 * them in the order of adding and passes one pointer along. Recorder is the target and logs a
 * number per call, so its vector shows which object and function were reached. Firing goes on
 * while the functions return true; the last test looks at single delegates and their copies.
 */
#include <gtest/gtest.h>
#include <vector>

#include "toolkit/ground/Delegate.h"

using SkinKit::CDelegate;
using SkinKit::CDelegateList;
using SkinKit::MakeDelegate;

namespace {

// A call is logged as id * 10 plus the number of the function: 22 is Second on the object with id
// 2.
struct Recorder {
    std::vector<int> calls;
    int id = 0;
    bool answer = true;
    CDelegateList* list = nullptr;
    Recorder* toAdd = nullptr;

    bool First(void* p) {
        calls.push_back(id * 10 + 1);
        // Lists that may reach First have to be fired with the address of that same recorder.
        EXPECT_EQ(p, this);
        return answer;
    }
    bool Second(void*) {
        calls.push_back(id * 10 + 2);
        return answer;
    }
    // Lengthens the list while Fire is walking it, so list and toAdd must be set beforehand.
    bool AddsAnother(void*) {
        calls.push_back(id * 10 + 3);
        list->Add(MakeDelegate(toAdd, &Recorder::Second));
        return true;
    }
};

}  // namespace

TEST(DelegateList, EmptyFiresTrue) {
    CDelegateList list;
    EXPECT_FALSE(list.HasAny());
    EXPECT_TRUE(list.Fire(nullptr));
}

TEST(DelegateList, SameObjectAndFunctionAddedOnce) {
    Recorder r;
    CDelegateList list;
    list.Add(MakeDelegate(&r, &Recorder::First));
    list.Add(MakeDelegate(&r, &Recorder::First));
    list.Add(MakeDelegate(&r, &Recorder::Second));
    Recorder other;
    list.Add(MakeDelegate(&other, &Recorder::First));
    EXPECT_EQ(list.Count(), 3);
}

TEST(DelegateList, FireStopsAtFirstFalse) {
    Recorder a, b;
    a.id = 1;
    b.id = 2;
    a.answer = false;
    CDelegateList list;
    list.Add(MakeDelegate(&b, &Recorder::Second));
    list.Add(MakeDelegate(&a, &Recorder::Second));
    list.Add(MakeDelegate(&b, &Recorder::First));
    // b logs 22 and returns true, a logs 12 and returns false, and the third delegate is not
    // reached, so b has no 21.
    EXPECT_FALSE(list.Fire(&b));
    EXPECT_EQ(b.calls, (std::vector<int>{22}));
    EXPECT_EQ(a.calls, (std::vector<int>{12}));
}

TEST(DelegateList, FireSeesDelegatesAddedWhileFiring) {
    Recorder a, b;
    a.id = 1;
    b.id = 2;
    CDelegateList list;
    a.list = &list;
    a.toAdd = &b;
    list.Add(MakeDelegate(&a, &Recorder::AddsAnother));
    // The added delegate runs in the same Fire. It adds nothing itself, so the walk ends.
    EXPECT_TRUE(list.Fire(nullptr));
    EXPECT_EQ(a.calls, (std::vector<int>{13}));
    EXPECT_EQ(b.calls, (std::vector<int>{22}));
}

TEST(Delegate, CloneKeepsTheTarget) {
    Recorder r;
    CDelegate<Recorder> d(&r, &Recorder::First);
    // The clone belongs to the caller, who deletes it through the base class.
    SkinKit::CDelegateBase* clone = d.Clone();
    EXPECT_TRUE(clone->SameTarget(d));
    EXPECT_TRUE(clone->Call(&r));
    delete clone;
    EXPECT_FALSE(MakeDelegate(&r, &Recorder::Second).SameTarget(d));
}
