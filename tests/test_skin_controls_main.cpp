// Entry point of the skinned-control tests: a widget application on the
// offscreen platform, at 200 % for the high-density build of the tests.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef MARVENIC_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", MARVENIC_TEST_SCALE_FACTOR);
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
