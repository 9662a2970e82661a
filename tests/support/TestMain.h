#pragma once

#include <QApplication>
#include <QtTest>

// Prepares the process for one test executable: a fresh data, config and runtime folder of
// its own (so parallel tests never share a settings file or a work folder), the in-memory
// credential store instead of the keyring, and the compiled-in resources.
// Returns the root folder made for this run.
QString PrepareTestProcess();
// To be called once the application object exists: registers the resources and gives the
// application the bundled sans as its desktop font.
void PrepareTestApplication();

// Like QTEST_MAIN, with PrepareTestProcess() before the application object is made.
#define LOKARION_TEST_MAIN(TestObject)                   \
    int main(int argc, char** argv)                      \
    {                                                    \
        PrepareTestProcess();                            \
        QApplication app(argc, argv);                    \
        PrepareTestApplication();                        \
        TestObject tc;                                   \
        QTEST_SET_MAIN_SOURCE_PATH                       \
        return QTest::qExec(&tc, argc, argv);            \
    }
