// GoogleTest main for the tests that need Qt: our application object on the offscreen platform.
#include "platform/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Test discovery runs this binary at build time, with no display and none of the test's
    // environment: listing needs no application.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tessel::TApplication application(argc, argv);
    tessel::Application->Initialize();
    return RUN_ALL_TESTS();
}
