// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Game.h"
#include "LineBuffer.h"
#include "NativePath.h"
#include "Pictures.h"

#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tovrik {

class CardCanvas;
class Dialogs;
class Launcher;
class PictureBox;
class RandomSource;
class Scheduler;
class TrackBar;

// What the window reaches of the outside world; tests hand in recording fakes.
struct FormServices {
    Scheduler &scheduler;
    Dialogs &dialogs;
    Launcher &launcher;
    RandomSource &random;
    const ExecutableLocation &executable;
};

// The extent of the design layout; a smaller window shows it scaled down to fit.
inline constexpr QSize kDesignExtent{1289, 1000};

// The main window. Building it starts a game (FormCreate), which throws the
// difficulty file's errors; then the window is never shown.
class TForm1 final : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(FormServices services, QWidget *parent = nullptr);

    // Full screen on the window's screen, also where no window manager obliges.
    void showOnWholeScreen();

    Game &game() { return m_game; }
    CardCanvas &canvas() { return *m_canvas; }
    QPushButton &Button1() { return *m_button1; }
    QPushButton &Button2() { return *m_button2; }
    QPushButton &Button3() { return *m_button3; }
    TrackBar &TrackBar1() { return *m_trackBar1; }
    QLabel &Label1() { return *m_label1; }
    PictureBox &Image33() { return *m_image33; }

    // The buttons' handlers; the covers' go straight to the game and the canvas.
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void applyLayout(qreal scale);
    void showCompletionMessage(const QString &clockText);
    NativePath difficultyPath() const;

    FormServices m_services;
    Game m_game;
    Pictures m_pictures;
    // The hidden memo Memo1 of the design: the file's lines between reading and writing.
    LineBuffer m_lineBuffer;
    qreal m_scale = 1.0;

    CardCanvas *m_canvas;
    QPushButton *m_button1;
    TrackBar *m_trackBar1;
    QLabel *m_label1;
    QPushButton *m_button2;
    QPushButton *m_button3;
    PictureBox *m_image33;
};

} // namespace tovrik
