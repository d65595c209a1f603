// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts one program on the current X display and measures it from outside, the
// same way for every program: the time from exec to its first painted frame and
// the CPU time it took to get there, its resident set a few seconds after the
// start, and the CPU time it spends while left alone. Prints one line of key=value pairs. Linux only: posix_spawn, /proc.
//
//   tovrik_launch_probe [--settle MS] [--idle MS] --expect X,Y=RRGGBB... -- PROGRAM [ARGUMENT...]
//
// The first frame is there when every --expect point of the screen shows its
// colour; the points must not show those colours before the program starts.

#include <QCommandLineParser>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Expectation {
    QPoint point;
    QRgb colour;
};

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "tovrik_launch_probe: %s\n", qPrintable(message));
    std::exit(2);
}

std::vector<Expectation> parseExpectations(const QStringList &texts)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+),(\\d+)=([0-9A-Fa-f]{6})$"));
    std::vector<Expectation> expectations;
    for (const QString &text : texts) {
        const QRegularExpressionMatch match = form.match(text);
        if (!match.hasMatch())
            die(QStringLiteral("--expect wants X,Y=RRGGBB, not %1").arg(text));
        expectations.push_back({QPoint(match.captured(1).toInt(), match.captured(2).toInt()),
                                match.captured(3).toUInt(nullptr, 16)});
    }
    if (expectations.empty())
        die(QStringLiteral("at least one --expect is needed"));
    return expectations;
}

bool screenShows(QScreen &screen, const std::vector<Expectation> &expectations)
{
    for (const Expectation &expected : expectations) {
        const QImage pixel = screen.grabWindow(0, expected.point.x(), expected.point.y(), 1, 1).toImage();
        if (pixel.isNull() || (pixel.pixel(0, 0) & RGB_MASK) != expected.colour)
            return false;
    }
    return true;
}

bool hasEnded(pid_t pid, int *status)
{
    return waitpid(pid, status, WNOHANG) == pid;
}

// Resident set in KiB, from the kernel's own accounting.
qint64 residentKiB(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        die(QStringLiteral("cannot read %1").arg(status.fileName()));
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    die(QStringLiteral("no VmRSS in %1").arg(status.fileName()));
}

// CPU time of all threads in nanoseconds; schedstat counts in nanoseconds where
// /proc/PID/stat counts in ticks of 10 ms.
qint64 cpuNanoseconds(pid_t pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    qint64 total = 0;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').first().toLongLong();
    }
    return total;
}

void endProcess(pid_t pid)
{
    int status = 0;
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + 5s;
    while (!hasEnded(pid, &status)) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("settle"), QStringLiteral("Milliseconds from the start to the memory reading."),
                      QStringLiteral("ms"), QStringLiteral("3000")});
    parser.addOption({QStringLiteral("idle"), QStringLiteral("Milliseconds of CPU time measurement after it."),
                      QStringLiteral("ms"), QStringLiteral("30000")});
    parser.addOption({QStringLiteral("expect"), QStringLiteral("A point and its colour in the first frame."),
                      QStringLiteral("x,y=rrggbb")});
    parser.addPositionalArgument(QStringLiteral("program"), QStringLiteral("The program to start, and its arguments."),
                                 QStringLiteral("-- program [argument...]"));
    parser.process(application);
    if (parser.positionalArguments().isEmpty())
        die(QStringLiteral("a program to start is needed"));
    std::vector<QByteArray> command;
    for (const QString &argument : parser.positionalArguments())
        command.push_back(QFile::encodeName(argument));
    const auto expectations = parseExpectations(parser.values(QStringLiteral("expect")));
    const std::chrono::milliseconds settle(parser.value(QStringLiteral("settle")).toLongLong());
    const std::chrono::milliseconds idle(parser.value(QStringLiteral("idle")).toLongLong());

    QScreen &screen = *QGuiApplication::primaryScreen();
    // No pointer over the window: a hover would be input.
    QCursor::setPos(&screen, screen.geometry().bottomRight() - QPoint(10, 10));
    // The previous program's window must be gone, or its frame would count.
    const auto clearDeadline = Clock::now() + 10s;
    while (screenShows(screen, expectations)) {
        if (Clock::now() > clearDeadline)
            die(QStringLiteral("the screen already shows the expected frame"));
        std::this_thread::sleep_for(10ms);
    }

    std::vector<char *> arguments;
    for (QByteArray &argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    pid_t pid = 0;
    const auto started = Clock::now();
    if (posix_spawn(&pid, arguments.front(), nullptr, nullptr, arguments.data(), environ) != 0)
        die(QStringLiteral("cannot start %1").arg(QString::fromLocal8Bit(command.front())));

    int status = 0;
    while (!screenShows(screen, expectations)) {
        if (hasEnded(pid, &status))
            die(QStringLiteral("the program ended before its first frame, status %1").arg(status));
        if (Clock::now() - started > 30s) {
            endProcess(pid);
            die(QStringLiteral("no first frame within 30 s"));
        }
        std::this_thread::sleep_for(500us);
    }
    const auto firstFrame = Clock::now();
    // Less bent than the wall time by other work on the machine.
    const qint64 cpuToFirstFrame = cpuNanoseconds(pid);

    std::this_thread::sleep_until(started + settle);
    const qint64 resident = residentKiB(pid);

    const qint64 cpuBefore = cpuNanoseconds(pid);
    const auto idleFrom = Clock::now();
    std::this_thread::sleep_for(idle);
    const qint64 cpuAfter = cpuNanoseconds(pid);
    const auto idleTo = Clock::now();
    if (hasEnded(pid, &status))
        die(QStringLiteral("the program ended while idle, status %1").arg(status));
    endProcess(pid);

    std::printf("startup_ms=%.1f startup_cpu_ms=%.1f rss_kib=%lld idle_cpu_ms=%.3f idle_wall_ms=%.0f\n",
                milliseconds(firstFrame - started), double(cpuToFirstFrame) / 1e6, static_cast<long long>(resident),
                double(cpuAfter - cpuBefore) / 1e6, milliseconds(idleTo - idleFrom));
    return 0;
}
