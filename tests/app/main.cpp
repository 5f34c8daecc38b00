#include "app/CTersaApp.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Widget tests run offscreen, also when CTest lists them at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object of the program itself; each test starts and ends
    // a run of it with its own profile.
    CTersaApp app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
