// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window on virtual time with a recording launcher, shown headless at a
// chosen size. Its message boxes are either RecordingDialogs, which note each text
// and open nothing, or QtDialogs, the real modal boxes owned by the window.

#include "CardCanvas.h"
#include "Dialogs.h"
#include "Fakes.h"
#include "Form1.h"
#include "VirtualScheduler.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace tovrik::test {

class RecordingDialogs final : public Dialogs {
public:
    void showMessage(const QString &text) override
    {
        messages.append(text);
        // Boxes may nest: the next box opened while this one is open takes over.
        if (auto open = std::exchange(whileOpen, {}))
            open();
    }
    void showError(const QString &message) override { errors.append(message); }

    QStringList messages;
    QStringList errors;
    // Runs once, as if while the next box were open.
    std::function<void()> whileOpen;
};

// Every draw equals its step index: the cards stay on their design slots.
inline ScriptedRandom designOrderRandom()
{
    return ScriptedRandom::fromIndices({15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
}

struct WindowSetup {
    QByteArray difficulty = "5000";
    QSize size{1920, 1200};
    ScriptedRandom random = designOrderRandom();
    // Random play paints only now and then: a paint costs more than many events.
    bool painting = true;
    // Where the window stands, with that screen's display scale; by default the first.
    QScreen *screen = nullptr;
};

template <class Boxes>
class BasicWindow {
public:
    explicit BasicWindow(const QByteArray &difficulty = "5000", QSize size = {1920, 1200})
        : BasicWindow(WindowSetup{difficulty, size})
    {
    }

    explicit BasicWindow(WindowSetup setup)
        : dialogs(makeDialogs(executablePath())), random(std::move(setup.random))
    {
        writeDifficulty(setup.difficulty);
        form = std::make_unique<TForm1>(
            FormServices{scheduler, dialogs, launcher, random, executable});
        if constexpr (std::is_same_v<Boxes, QtDialogs>)
            dialogs.setOwner(form.get());
        if (setup.screen) {
            form->setScreen(setup.screen);
            form->move(setup.screen->geometry().topLeft());
        }
        form->resize(setup.size);
        form->setUpdatesEnabled(setup.painting);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the window was not exposed");
    }

    QString executablePath() const { return dir.filePath(QStringLiteral("Tovrik")); }

    void writeDifficulty(const QByteArray &bytes)
    {
        QFile file(dir.filePath(QStringLiteral("difficulty.txt")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the difficulty file");
    }

    QByteArray difficultyOnDisk() const
    {
        QFile file(dir.filePath(QStringLiteral("difficulty.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The centre of a control's square in window coordinates.
    QPoint centreOf(int control) { return form->canvas().controlRect(control).center().toPoint(); }

    // Presses and releases the left button at a window point, on whatever lies there.
    void clickAt(QPoint point)
    {
        QWidget *target = form->childAt(point);
        if (!target)
            target = form.get();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(form.get(), point));
    }
    void clickCover(int cover) { clickAt(centreOf(cover)); }
    void moveTo(QPoint point) { QTest::mouseMove(form.get(), point); }

    QColor pixelAt(QPoint point) { return form->grab().toImage().pixelColor(point); }

    QTemporaryDir dir;
    PlacedExecutable executable{toNativePath(executablePath())};
    VirtualScheduler scheduler;
    Boxes dialogs;
    RecordingLauncher launcher;
    ScriptedRandom random;
    std::unique_ptr<TForm1> form;

private:
    static Boxes makeDialogs(const QString &executable)
    {
        if constexpr (std::is_same_v<Boxes, QtDialogs>)
            return QtDialogs(applicationTitle(executable));
        else
            return Boxes();
    }
};

// For real boxes: the next modal box notes "caption|text" in seen, runs whileOpen
// inside its own event loop, then is closed as the player would close it.
inline void closeTheNextBox(QStringList &seen, std::function<void()> whileOpen = {})
{
    QMetaObject::invokeMethod(
        qApp,
        [&seen, whileOpen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                qFatal("no message box is open");
            seen << box->windowTitle() + u'|' + box->text();
            if (whileOpen)
                whileOpen();
            box->button(QMessageBox::Ok)->click();
        },
        Qt::QueuedConnection);
}

using Window = BasicWindow<RecordingDialogs>;
using RealBoxesWindow = BasicWindow<QtDialogs>;

} // namespace tovrik::test
