// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Paint times of the real window at 1920 x 1200, rendered offscreen: the whole
// window, and the repaint that one hover causes, next to the whole of an empty
// window as the toolkit's floor. Prints key=value lines, times in milliseconds.

#include "CardCanvas.h"
#include "Deal.h"
#include "Dialogs.h"
#include "Form1.h"
#include "QtScheduler.h"
#include "Restart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr QSize kScreen{1920, 1200};
constexpr int kRounds = 300;

struct Figures {
    double median;
    double p95;
};

Figures summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 95 / 100]};
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

Figures timeRounds(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round)
        times.push_back(millisecondsOf(work));
    return summarise(std::move(times));
}

void print(const char *name, Figures figures)
{
    std::printf("%s_median_ms=%.3f\n%s_p95_ms=%.3f\n", name, figures.median, name, figures.p95);
}

// Collects what a widget repaints.
class PaintRecorder final : public QObject {
public:
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(event)->region();
            ++paints;
        }
        return false;
    }
};

// One movement of the pointer over the board, then the repaint it asks for.
void movePointer(QWidget &board, QPoint to)
{
    QMouseEvent move(QEvent::MouseMove, to, board.mapToGlobal(to), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&board, &move);
    QCoreApplication::sendPostedEvents();
}

QString describe(const QRegion &region)
{
    const QRect box = region.boundingRect();
    return QStringLiteral("%1x%2+%3+%4 in %5 rectangle(s)")
        .arg(box.width())
        .arg(box.height())
        .arg(box.x())
        .arg(box.y())
        .arg(region.rectCount());
}

} // namespace

// The window's executable, beside the bench's own difficulty file.
class ExecutableInFolder final : public tovrik::ExecutableLocation {
public:
    explicit ExecutableInFolder(const QTemporaryDir &folder)
        : m_path(tovrik::toNativePath(folder.filePath(QStringLiteral("Tovrik"))))
    {
    }
    tovrik::NativePath path() const override { return m_path; }

private:
    tovrik::NativePath m_path;
};

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QTemporaryDir folder;
    QFile difficulty(folder.filePath(QStringLiteral("difficulty.txt")));
    if (!folder.isValid() || !difficulty.open(QIODevice::WriteOnly) || difficulty.write("5000") != 4)
        return EXIT_FAILURE;
    difficulty.close();

    tovrik::QtScheduler scheduler;
    tovrik::QtDialogs dialogs(QStringLiteral("Tovrik"));
    tovrik::ProcessLauncher launcher;
    tovrik::ClockSeededRandom random;
    const ExecutableInFolder executable(folder);
    tovrik::TForm1 form({scheduler, dialogs, launcher, random, executable});
    form.resize(kScreen);
    QImage target(kScreen, QImage::Format_RGB32);

    // The first paint also scales every picture once.
    std::printf("full_cold_ms=%.3f\n", millisecondsOf([&] { form.render(&target); }));
    print("full", timeRounds([&] { form.render(&target); }));

    QWidget floor;
    floor.setAutoFillBackground(true);
    floor.resize(kScreen);
    print("floor_full", timeRounds([&] { floor.render(&target); }));

    form.show();
    QCoreApplication::processEvents();
    QWidget &board = form.canvas();
    PaintRecorder recorder;
    board.installEventFilter(&recorder);
    // The sixth slot's card and the gap left of it, where no card lies.
    const QPoint onCard(376 + 100, 336 + 100);
    const QPoint inGap(376 - 12, 336 + 100);
    movePointer(board, inGap);
    recorder.painted = {};
    movePointer(board, onCard);
    const QRegion enterRepaint = recorder.painted;
    if (enterRepaint.isEmpty()) {
        std::fprintf(stderr, "paint_bench: a hover caused no repaint\n");
        return EXIT_FAILURE;
    }
    std::vector<double> enters;
    std::vector<double> leaves;
    recorder.paints = 0;
    for (int round = 0; round < kRounds; ++round) {
        leaves.push_back(millisecondsOf([&] { movePointer(board, inGap); }));
        enters.push_back(millisecondsOf([&] { movePointer(board, onCard); }));
    }
    // Each timed movement must include its repaint, or the times say nothing.
    if (recorder.paints != 2 * kRounds) {
        std::fprintf(stderr, "paint_bench: %d movements caused %d repaints\n", 2 * kRounds, recorder.paints);
        return EXIT_FAILURE;
    }
    print("hover_enter", summarise(std::move(enters)));
    print("hover_leave", summarise(std::move(leaves)));
    std::printf("hover_repainted=%s\n", qPrintable(describe(enterRepaint)));
    std::printf("qt_version=%s\n", qVersion());
    return EXIT_SUCCESS;
}
