// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's floor for the benchmarks: the least a Qt Widgets program does to
// show one window over the whole screen. It is filled with the game's background
// colour so that one probe sees the first frame of either program.
//
// Two options turn it into references that tell where the game's own cost lies:
//   --tick      it also wakes once a second and does nothing else, as the game's
//               clock does: what that alone costs while idle on the machine at hand;
//   --controls  it also shows the game's right-hand column as plain Qt widgets with
//               the game's texts (three buttons, a slider, a bold label): what the
//               toolkit spends on fonts and styled widgets before any card.
#include "Colours.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

void addColumn(QWidget &window)
{
    for (auto [text, y] : {std::pair{"Neues Spiel", 232}, std::pair{"Info", 272}, std::pair{"Beenden", 312}}) {
        auto *button = new QPushButton(QString::fromUtf8(text), &window);
        QFont font = button->font();
        font.setPixelSize(12);
        button->setFont(font);
        button->setGeometry(1136, y, 80, 22);
    }
    auto *slider = new QSlider(Qt::Horizontal, &window);
    slider->setRange(1, 3);
    slider->setGeometry(1080, 160, 177, 19);
    auto *label = new QLabel(QStringLiteral("Leicht     Mittel     Schwer"), &window);
    QFont font = label->font();
    font.setPixelSize(18);
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    label->setGeometry(1064, 184, 225, 41);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList options = QCoreApplication::arguments();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    QPalette background = window.palette();
    background.setColor(QPalette::Window, tovrik::kBackground);
    window.setPalette(background);
    window.setAutoFillBackground(true);
    if (options.contains(QStringLiteral("--controls")))
        addColumn(window);
    // As the game does: full screen also where no window manager obliges.
    window.setGeometry(window.screen()->geometry());
    window.showFullScreen();

    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    if (options.contains(QStringLiteral("--tick")))
        tick.start(1000);
    return QApplication::exec();
}
