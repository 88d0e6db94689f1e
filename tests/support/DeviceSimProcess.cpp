/*
 * Drives the simulator through QProcess, with every wait bounded by kWaitMs. Start stops any
 * earlier run, launches the program with an extra input-end flag and returns its first line. Lines
 * collects later output in mOutput, and Received scans those lines. Stop and Kill end the process,
 * and only Stop also clears the process and the collected output.
 */
#include "support/DeviceSimProcess.h"

#include "support/BuiltProgram.h"

QString cDeviceSimProcess::Start(const QStringList& arguments)
{
    Stop();
    mProcess = std::make_unique<QProcess>();
    // Stderr is forwarded to the test's own, while stdout stays here to be read.
    mProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The simulator ends with our stdin pipe, so a crashed test never leaves it
    // holding ctest's output open.
    if (!StartBuiltProgram(*mProcess, QStringLiteral(NARLO_DEVICE_SIM_PATH),
                           arguments + QStringList{QStringLiteral("--exit-on-input-end")}, kWaitMs)) {
        return {};
    }
    // Waits for a whole first line; if none arrives in time, readLine returns whatever is there,
    // possibly nothing.
    while (!mProcess->canReadLine() && mProcess->waitForReadyRead(kWaitMs)) {
    }
    return QString::fromLocal8Bit(mProcess->readLine()).trimmed();
}

QStringList cDeviceSimProcess::Lines(int count)
{
    mOutput += mProcess->readAll();
    // Counts newlines in all output kept since Start, so lines read earlier count toward `count`.
    while (mOutput.count('\n') < count && mProcess->waitForReadyRead(kWaitMs)) {
        mOutput += mProcess->readAll();
    }
    return QString::fromLocal8Bit(mOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool cDeviceSimProcess::Received(const QRegularExpression& line, int skip)
{
    // Asks for one more line on each pass; with skip 2 it first waits for 3 lines and checks the
    // third. It returns false once a wait ends with fewer lines than asked.
    for (int count = skip + 1;; ++count) {
        const QStringList lines = Lines(count);
        if (!lines.mid(skip).filter(line).isEmpty()) {
            return true;
        }
        if (lines.size() < count) {
            return false;
        }
    }
}

void cDeviceSimProcess::Stop()
{
    if (mProcess) {
        // Asks the process to end first, and kills it only if it outlives the bound.
        mProcess->terminate();
        if (!mProcess->waitForFinished(kWaitMs)) {
            mProcess->kill();
            mProcess->waitForFinished(kWaitMs);
        }
    }
    mProcess.reset();
    mOutput.clear();
}

bool cDeviceSimProcess::Kill()
{
    if (!mProcess) {
        return false;
    }
    mProcess->kill();
    return mProcess->waitForFinished(kWaitMs);
}
