#pragma once

#include <QStandardPaths>

// Logic tests: keep every file a test writes out of the user's folders.
#define KMT_TEST_INIT() QStandardPaths::setTestModeEnabled(true)
