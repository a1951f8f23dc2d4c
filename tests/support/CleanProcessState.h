// The process-wide state that tests change, put back around each test, so that a test binary passes run whole
// and in any order as well as one test per process.
//
// How to use it (every test binary links it through sniper_add_test):
// - A fixture derived from EngineFixture has it already: the state is fresh before the fixture's constructor
//   runs and is put back after the engine and its scenes are gone.
// - Any other test that touches process-wide state derives its fixture from CleanProcessTest (a plain test
//   becomes `using MySuite = testing_support::CleanProcessTest;` and TEST_F(MySuite, ...)), or holds a
//   CleanProcessState as its fixture's first member (so that it is destroyed last).
// - Subscribe to a class-wide (static) event through a ScopedConnection member, or remove the handler in the
//   fixture's destructor. A handler still attached when a test ends fails that test, naming the event, and is
//   removed; one already attached when a test starts is reported as left by an earlier test.
// - A new process-wide value or class-wide event belongs in CleanProcessState.cpp, so that every test gets it
//   back in its first-use state. The type registry is left as it is: a type registers once, the same way,
//   whichever test asks first.
#pragma once

#include <gtest/gtest.h>

namespace testing_support {

class CleanProcessState {
public:
    // Fresh state: the environment variables the binary started with, an empty log with its echo on, an empty
    // in-memory store, the default headless advertising service, a recording browser, the system calendar,
    // default render settings and content folder, no material or clip kept from an earlier load, an untouched
    // session, the built-in game-services identifiers, no registered header or sound manager, no
    // game-services hooks.
    CleanProcessState();
    // Checks that no handler is left on a class-wide event, then puts everything back as above.
    ~CleanProcessState();

    CleanProcessState(const CleanProcessState&) = delete;
    CleanProcessState& operator=(const CleanProcessState&) = delete;
};

class CleanProcessTest : public testing::Test {
private:
    CleanProcessState state_;
};

}  // namespace testing_support
