// The main program of every test program.
#include <gmock/gmock.h>

#include <cstdlib>

#include "support/simulation.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);

    // Settings go to a folder of this process's own, so that neither the user's component registry nor
    // what other tests leave behind, such as the state of Qt's file dialog, can reach a test.
    const vorlan::test::TemporaryFolder settings;
    setenv("XDG_CONFIG_HOME", settings.path.c_str(), 1);

    return RUN_ALL_TESTS();
}
