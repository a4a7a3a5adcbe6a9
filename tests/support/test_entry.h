#pragma once

// Included ahead of every test file of a package's test executable (kmt_add_test_group in
// cmake/KmtPackage.cmake). Each file keeps its QTEST_MAIN / QTEST_GUILESS_MAIN, which here makes a
// file-local function and enters it under the file's name (tst_x for tst_x.cpp) instead of
// defining main(); the executable's generated main() runs the entry it is asked for. No name
// depends on a compile definition of the file, so the files of a package can be compiled together
// as one unit.

#include <QTest>

// Every QTRY wait of a test widened by the time factor. Beside this header, by its own path: the
// precompiled header's owner has no include path to the test kit.
#include "test_time.h"

namespace kmt::test {

using TestMain = int (*)(int, char**);

// Enters `run` under the base name of `file`; made by the test macros during static set-up.
struct TestEntry {
    TestEntry(const char* file, TestMain run);
};

} // namespace kmt::test

#ifdef KMT_TEST_GROUP

#define KMT_TEST_ENTRY_AT(n, TestObject, ...)                                                                \
    static int kmt_test_main_##n(int argc, char* argv[]) {                                                   \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                   \
        __VA_ARGS__                                                                                          \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }                                                                                                        \
    static const ::kmt::test::TestEntry kmt_test_entry_##n(__FILE__, &kmt_test_main_##n);
#define KMT_TEST_ENTRY(n, TestObject, ...) KMT_TEST_ENTRY_AT(n, TestObject, __VA_ARGS__)

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) KMT_TEST_ENTRY(__COUNTER__, TestObject, __VA_ARGS__)

// A file that needs a main of its own (a child-process mode, set-up before the application) writes
//     KMT_TEST_OWN_MAIN(int argc, char* argv[]) { ... }
// and includes this header: in a package's test executable it is the file's entry, elsewhere main.
#define KMT_TEST_OWN_MAIN KMT_TEST_OWN_MAIN_AT(__COUNTER__)
#define KMT_TEST_OWN_MAIN_AT(n) KMT_TEST_OWN_MAIN_AT_(n)
#define KMT_TEST_OWN_MAIN_AT_(n)                                                                             \
    static int kmt_test_own_main_##n(int, char**);                                                           \
    static const ::kmt::test::TestEntry kmt_test_own_entry_##n(__FILE__, &kmt_test_own_main_##n);            \
    static int kmt_test_own_main_##n

#else

#define KMT_TEST_OWN_MAIN int main

#endif
