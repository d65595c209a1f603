// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form1.h"

#include "CardCanvas.h"
#include "Colours.h"
#include "Difficulty.h"
#include "DifficultyFile.h"
#include "Dialogs.h"
#include "Errors.h"
#include "OneLineLabel.h"
#include "PictureBox.h"
#include "PushButton.h"
#include "Restart.h"
#include "TrackBar.h"
#include "WholeScreen.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>

#include <algorithm>

namespace tovrik {

namespace {

// Where each column control stands in the design layout.
constexpr QRect kButton1Rect{1136, 232, 80, 22};
constexpr QRect kTrackBar1Rect{1080, 160, 177, 19};
constexpr QRect kLabel1Rect{1064, 184, 225, 41};
constexpr QRect kButton2Rect{1136, 312, 80, 22};
constexpr QRect kButton3Rect{1136, 272, 80, 22};
constexpr QRect kImage33Rect{1080, 376, 198, 187};
constexpr int kButtonFontPixels = 12;
constexpr int kLabelFontPixels = 18;

QRect scaled(const QRect &design, qreal scale)
{
    return {qRound(design.x() * scale), qRound(design.y() * scale), qRound(design.width() * scale),
            qRound(design.height() * scale)};
}

qreal layoutScaleFor(QSize windowSize)
{
    if (windowSize.isEmpty())
        return 1.0;
    return std::min({1.0, qreal(windowSize.width()) / kDesignExtent.width(),
                     qreal(windowSize.height()) / kDesignExtent.height()});
}

// The three names stand on one line under the slider's three positions.
QString levelNamesInARow()
{
    QStringList names;
    for (const DifficultyLevel &level : kDifficultyLevels)
        names << QString::fromUtf16(level.name);
    return names.join(QStringLiteral("     "));
}

} // namespace

TForm1::TForm1(FormServices services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services)), m_game(m_services.scheduler)
{
    setWindowTitle(QStringLiteral("Form1"));
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    setAutoFillBackground(true);
    // The definition's client size shows nothing that full screen does not replace.
    resize(kDesignExtent);

    // Created in stacking order: later controls lie above earlier ones.
    m_canvas = new CardCanvas(m_game.board(), m_pictures, this);
    m_button1 = new PushButton(QStringLiteral("Neues Spiel"), this);
    m_trackBar1 = new TrackBar(this);
    m_trackBar1->setRange(kEasiest.sliderPosition, kHardest.sliderPosition);
    m_trackBar1->setValue(kEasiest.sliderPosition);
    m_trackBar1->setAccessibleName(QStringLiteral("Schwierigkeit"));
    m_label1 = new OneLineLabel(levelNamesInARow(), this);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_button2 = new PushButton(QStringLiteral("Beenden"), this);
    m_button3 = new PushButton(QStringLiteral("Info"), this);
    m_image33 = new PictureBox(m_pictures, QStringLiteral("SiegelLogo2"), this);
    // What the logo's word mark says.
    m_image33->setAccessibleName(QStringLiteral("Tovrik Tierpaare"));

    setTabOrder(m_button1, m_trackBar1);
    setTabOrder(m_trackBar1, m_button2);
    setTabOrder(m_button2, m_button3);
    applyLayout(1.0);

    connect(&m_game, &Game::controlsChanged, m_canvas, &CardCanvas::refresh);
    connect(&m_game, &Game::completed, this, &TForm1::showCompletionMessage);
    // Image17Click … Image32Click call Image17event … Image32event; the covers'
    // MouseMove and MouseLeave handlers paint the cover orange and grey.
    connect(m_canvas, &CardCanvas::coverClicked, &m_game, &Game::ImageEvent);
    connect(m_canvas, &CardCanvas::coverMouseMove, m_canvas, &CardCanvas::BildEinfaerben);
    connect(m_canvas, &CardCanvas::coverMouseLeave, m_canvas, &CardCanvas::BildEinfaerbenGrau);
    connect(m_button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(m_button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(m_button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    // Alt+F4 closes the window even where no window manager takes the key.
    auto *altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, &QWidget::close);

    FormCreate();
}

NativePath TForm1::difficultyPath() const
{
    return difficultyFilePath(m_services.executable.path().parent_path());
}

void TForm1::FormCreate()
{
    const Difficulty difficulty = SchwierigkeitLesen(difficultyPath(), m_lineBuffer);
    if (difficulty.level)
        m_trackBar1->setValue(*difficulty.level);
    m_game.start(difficulty.revealDelay, m_services.random);
}

void TForm1::showOnWholeScreen()
{
    tovrik::showOnWholeScreen(*this);
}

void TForm1::applyLayout(qreal scale)
{
    m_scale = scale;
    m_canvas->setLayoutScale(scale);

    QFont buttonFont = font();
    buttonFont.setPixelSize(std::max(1, qRound(kButtonFontPixels * scale)));
    for (auto [button, design] : {std::pair{m_button1, kButton1Rect}, std::pair{m_button2, kButton2Rect},
                                  std::pair{m_button3, kButton3Rect}}) {
        button->setFont(buttonFont);
        button->setGeometry(scaled(design, scale));
    }
    m_trackBar1->setGeometry(scaled(kTrackBar1Rect, scale));
    QFont labelFont = font();
    labelFont.setPixelSize(std::max(1, qRound(kLabelFontPixels * scale)));
    labelFont.setBold(true);
    m_label1->setFont(labelFont);
    m_label1->setGeometry(scaled(kLabel1Rect, scale));
    m_image33->setGeometry(scaled(kImage33Rect, scale));
    m_image33->setLayoutScale(scale);
}

void TForm1::resizeEvent(QResizeEvent *)
{
    m_canvas->setGeometry(rect());
    // The column only changes with the scale; laying it out measures the label's font.
    const qreal scale = layoutScaleFor(size());
    if (!qFuzzyCompare(scale, m_scale))
        applyLayout(scale);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    m_game.stopAllTimers();
    // Input that was already queued when the window closed (the second click of a
    // double click on "Neues Spiel") is still delivered to it; a disabled window
    // passes none of it on.
    setEnabled(false);
    event->accept();
}

void TForm1::Button1Click()
{
    // The only handler that can fail in play: its error is reported in the "Fehler"
    // box, the game stays as it was left, and play goes on.
    try {
        SchwierigkeitSpeichern(m_trackBar1->value(), m_lineBuffer, difficultyPath());
        restartProgram(m_services.launcher, m_services.executable.path());
    } catch (const AppError &error) {
        m_services.dialogs.showError(error.message());
        return;
    }
    close();
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::Button3Click()
{
    m_services.dialogs.showMessage(infoMessage());
}

void TForm1::showCompletionMessage(const QString &clockText)
{
    m_services.dialogs.showMessage(completionMessage(clockText));
}

} // namespace tovrik
