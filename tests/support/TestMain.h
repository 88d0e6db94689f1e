#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

using tTestFactory = std::function<std::unique_ptr<QObject>()>;

/// Runs the test classes of one area: all of them, or only the class named by
/// the first argument (how CTest gets one entry per class). After the class
/// name, "--skip <function>" pairs leave test functions out of the run (they
/// have entries of their own); the remaining arguments go to QTest.
int RunTestClasses(int argc, char* argv[], const std::vector<tTestFactory>& factories);

template <typename tTest>
tTestFactory TestClass()
{
    return [] { return std::make_unique<tTest>(); };
}
