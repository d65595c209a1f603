// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a screen reader meets it: the cards with their names, states and
// places, their press action under the rules, the slider, the logo and the boxes.
#include "WindowFixture.h"

#include "Accessibility.h"
#include "AccessibilityBridge.h"
#include "Colours.h"
#include "PictureBox.h"
#include "RecordedSystemNews.h"
#include "TrackBar.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

using namespace std::chrono_literals;
using namespace tovrik;
using namespace tovrik::test;

namespace {

const QColor kCoverGrey{216, 216, 216};

QAccessibleInterface *boardOf(TForm1 &form)
{
    return QAccessible::queryAccessibleInterface(&form.canvas());
}

QAccessibleInterface *card(TForm1 &form, int number)
{
    return boardOf(form)->child(number - 1);
}

void press(TForm1 &form, int number)
{
    card(form, number)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

bool pressable(QAccessibleInterface *card)
{
    return !card->state().disabled && card->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction());
}

// Steps "card N" (taken by pickCard) and "advance MS", separated by semicolons.
template <class Boxes>
void play(BasicWindow<Boxes> &window, const QString &script, const std::function<void(int)> &pickCard)
{
    for (const QString &step : script.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = step.trimmed().split(u' ');
        if (words.first() == u"card")
            pickCard(words.at(1).toInt());
        else
            window.scheduler.advance(std::chrono::milliseconds(words.at(1).toInt()));
    }
}

template <class Boxes>
void pressByAction(BasicWindow<Boxes> &window, const QString &script)
{
    play(window, script, [&](int number) { press(*window.form, number); });
}

// Every pair of the design deal, found one after the other.
QString wholeGame()
{
    QStringList steps;
    for (int pair = 1; pair <= Board::kPairs; ++pair)
        steps << QStringLiteral("card %1; card %2; advance 2000").arg(pair).arg(pair + Board::kPairs);
    return steps.join(u"; ");
}

// While it lives, Qt tells the window's interface that a screen reader listens, as
// Qt's platform bridge does when one starts.
class ReaderListening {
public:
    explicit ReaderListening(TForm1 &form)
    {
        // Qt makes the interface when the window is shown; this makes sure of it.
        QAccessible::queryAccessibleInterface(&form);
        QAccessible::setActive(true);
    }
    ~ReaderListening() { QAccessible::setActive(false); }
    ReaderListening(const ReaderListening &) = delete;
    ReaderListening &operator=(const ReaderListening &) = delete;
};

QAccessibleInterface *statusLineOf(TForm1 &form)
{
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(&form);
    return top->child(top->childCount() - 1);
}

// What the reader was told last.
QString news(TForm1 &form)
{
    return statusLineOf(form)->child(0)->text(QAccessible::Name);
}

// What a system reader must have been told of one step: the status bar's news if the
// step changed it, else nothing.
QStringList toldOfStep(const QString &newsBefore, const QString &newsAfter)
{
    return newsAfter == newsBefore ? QStringList() : QStringList{newsAfter};
}

// The accessible texts below an interface, depth first.
QStringList textsBelow(QAccessibleInterface *parent)
{
    QStringList texts;
    for (int index = 0; index < parent->childCount(); ++index) {
        QAccessibleInterface *child = parent->child(index);
        if (child->role() == QAccessible::StaticText)
            texts << child->text(QAccessible::Name);
        texts << textsBelow(child);
    }
    return texts;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void theBoardIsAGroupOfSixteenButtonsInReadingOrder();
    void aCardTellsWhatItShows_data();
    void aCardTellsWhatItShows();
    void aCardLiesExactlyOnItsSlotAtEveryScale_data();
    void aCardLiesExactlyOnItsSlotAtEveryScale();
    void aPointFindsTheCardOrControlThatLiesThere();

    void pressingACardDoesWhatAClickDoes_data();
    void pressingACardDoesWhatAClickDoes();
    void pressingACardLeavesTheHighlightToThePointer();
    void aCardPressedWhileABoxIsOpenStaysCovered();
    void aCardPressedAfterTheWindowClosedStaysCovered();

    void aReaderHearsEachChangeOfACard_data();
    void aReaderHearsEachChangeOfACard();
    void aReaderHearsOnlyWhatChangesWhileItListens();
    void theNewsStandInAStatusBarTheWindowDoesNotShow();
    void aSystemReaderIsToldEachSentenceOnceAsItIsShown_data();
    void aSystemReaderIsToldEachSentenceOnceAsItIsShown();
    void aSystemReaderIsToldTheSlidersNewLevel_data();
    void aSystemReaderIsToldTheSlidersNewLevel();
    void aSystemReaderIsToldNothingWhileItCannotListen_data();
    void aSystemReaderIsToldNothingWhileItCannotListen();

    void theSliderIsReadByTheDifficultysName_data();
    void theSliderIsReadByTheDifficultysName();
    void aReaderHearsTheSlidersNewLevelByItsName_data();
    void aReaderHearsTheSlidersNewLevelByItsName();
    void theWindowAndTheLogoAreNamed();
    void aBoxIsReadWithItsText_data();
    void aBoxIsReadWithItsText();
};

void AccessibilityTest::initTestCase()
{
    installAccessibleInterfaces();
}

// Readers walk the children in order; the numbers in the names must follow it.
void AccessibilityTest::theBoardIsAGroupOfSixteenButtonsInReadingOrder()
{
    Window window;
    QAccessibleInterface *board = boardOf(*window.form);
    QCOMPARE(board->role(), QAccessible::Grouping);
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Karten"));
    QCOMPARE(board->childCount(), Board::kCards);
    for (int number = 1; number <= Board::kCards; ++number) {
        QAccessibleInterface *child = card(*window.form, number);
        QCOMPARE(child->role(), QAccessible::Button);
        QCOMPARE(child->parent(), board);
        QCOMPARE(board->indexOfChild(child), number - 1);
        QCOMPARE(child->text(QAccessible::Name), QStringLiteral("Karte %1, verdeckt").arg(number));
        QVERIFY(!child->state().focusable);
        QVERIFY(!child->state().invisible);
        // Rows top to bottom, cards left to right within a row.
        if (number > 1) {
            const QRect before = card(*window.form, number - 1)->rect();
            const QRect here = child->rect();
            QVERIFY(number % 4 == 1 ? here.top() > before.bottom() : here.left() > before.right());
        }
    }
    QCOMPARE(board->child(Board::kCards), nullptr);
}

void AccessibilityTest::aCardTellsWhatItShows_data()
{
    QTest::addColumn<std::vector<int>>("deal");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("canBePressed");

    // The design deal: card k and card k+8 are a pair; card 6 shows the turtle.
    const std::vector<int> design{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    // The first and the last card change places, the others stay.
    const std::vector<int> cornersSwapped{0, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

    QTest::newRow("covered") << design << "" << 6 << "Karte 6, verdeckt" << true;
    QTest::newRow("turned, the first of an attempt") << design << "card 6" << 6 << "Karte 6, Schildkröte" << false;
    QTest::newRow("the squirrel's smaller picture is a squirrel")
        << design << "card 1" << 1 << "Karte 1, Eichhörnchen" << false;
    QTest::newRow("a found pair stays open through its pause")
        << design << "card 6; card 14; advance 1999" << 14 << "Karte 14, Schildkröte" << false;
    QTest::newRow("a found pair is gone after its pause")
        << design << "card 6; card 14; advance 2000" << 6 << "Karte 6, gefunden" << false;
    QTest::newRow("a found card stays gone after a later miss")
        << design << "card 6; card 14; advance 2000; card 1; card 2; advance 5000" << 14 << "Karte 14, gefunden"
        << false;
    QTest::newRow("a miss stays open until the reveal ends")
        << design << "card 6; card 7; advance 4999" << 7 << "Karte 7, Tiger" << false;
    QTest::newRow("a miss is covered again after the reveal")
        << design << "card 6; card 7; advance 5000" << 7 << "Karte 7, verdeckt" << true;
    // The lock is no more visible to the ear than to the eye, and ends with the attempt.
    QTest::newRow("a covered card while two are open") << design << "card 6; card 7" << 8 << "Karte 8, verdeckt" << true;
    QTest::newRow("after a deal the first place tells the card lying there")
        << cornersSwapped << "card 1" << 1 << "Karte 1, Schwan" << false;
    QTest::newRow("after a deal the last place tells the card lying there")
        << cornersSwapped << "card 16" << 16 << "Karte 16, Eichhörnchen" << false;
}

void AccessibilityTest::aCardTellsWhatItShows()
{
    QFETCH(std::vector<int>, deal);
    QFETCH(QString, script);
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(bool, canBePressed);
    Window window(WindowSetup{.random = ScriptedRandom::fromIndices(deal)});
    pressByAction(window, script);
    QCOMPARE(card(*window.form, number)->text(QAccessible::Name), name);
    QCOMPARE(pressable(card(*window.form, number)), canBePressed);
}

void AccessibilityTest::aCardLiesExactlyOnItsSlotAtEveryScale_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1920 x 1200, the design's size") << QSize(1920, 1200);
    QTest::newRow("1366 x 768, fitted by its height") << QSize(1366, 768);
    QTest::newRow("1280 x 720, fitted by its height") << QSize(1280, 720);
    QTest::newRow("a narrow screen, fitted by its width") << QSize(1031, 1400);
}

// What the reader reports must be where the player sees the card: every corner of
// the rectangle shows the cover, one pixel beyond each edge shows the background.
void AccessibilityTest::aCardLiesExactlyOnItsSlotAtEveryScale()
{
    QFETCH(QSize, screen);
    Window window{"5000", screen};
    const QImage shown = window.form->grab().toImage();
    for (int number = 1; number <= Board::kCards; ++number) {
        const QRect global = card(*window.form, number)->rect();
        const QRect square(window.form->mapFromGlobal(global.topLeft()), global.size());
        const QString where = QStringLiteral("card %1 at %2,%3 %4x%5")
                                  .arg(number).arg(square.x()).arg(square.y()).arg(square.width()).arg(square.height());
        QVERIFY2(shown.rect().contains(square), qPrintable(where));
        for (QPoint corner : {square.topLeft(), square.topRight(), square.bottomLeft(), square.bottomRight()})
            QVERIFY2(shown.pixelColor(corner) == kCoverGrey, qPrintable(where));
        const QPoint middle = square.center();
        for (QPoint beyond : {QPoint(square.left() - 1, middle.y()), QPoint(square.right() + 1, middle.y()),
                              QPoint(middle.x(), square.top() - 1), QPoint(middle.x(), square.bottom() + 1)}) {
            // The fitted board's last row ends at the window's edge.
            if (shown.rect().contains(beyond))
                QVERIFY2(shown.pixelColor(beyond) == kBackground, qPrintable(where));
        }
        // The design deal leaves card k on slot k, under cover 16 + k.
        QCOMPARE(window.form->canvas().controlAt(middle), Board::kCards + number);
    }
}

// Readers that follow the pointer or touch ask for the object at a point.
void AccessibilityTest::aPointFindsTheCardOrControlThatLiesThere()
{
    Window window;
    TForm1 &form = *window.form;
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(&form);
    const auto atPoint = [&](QPoint inWindow) {
        const QPoint global = form.mapToGlobal(inWindow);
        QAccessibleInterface *found = top->childAt(global.x(), global.y());
        return found && found == boardOf(form) ? found->childAt(global.x(), global.y()) : found;
    };
    QCOMPARE(atPoint(window.centreOf(22)), card(form, 6));
    QCOMPARE(atPoint(window.centreOf(32)), card(form, 16));
    QCOMPARE(atPoint(form.Button3().geometry().center())->object(), &form.Button3());
    QCOMPARE(atPoint(form.TrackBar1().geometry().center())->object(), &form.TrackBar1());
    // Between two cards lies no card.
    QCOMPARE(atPoint(QPoint(364, 200)), nullptr);
}

void AccessibilityTest::pressingACardDoesWhatAClickDoes_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("one card") << "card 6";
    QTest::newRow("a pair and its pause") << "card 6; card 14; advance 2000";
    QTest::newRow("a miss and its reveal") << "card 6; card 7; advance 5000";
    QTest::newRow("a third card while two are open") << "card 6; card 7; card 8";
    QTest::newRow("a third card during a pair's pause") << "card 6; card 14; card 8; advance 1000";
    QTest::newRow("an open card pressed again") << "card 6; card 6";
    QTest::newRow("a found card pressed") << "card 6; card 14; advance 2000; card 6; card 7";
    QTest::newRow("the whole game to its end") << wholeGame();
}

// Both ways into the rules must leave the same game behind: the cards, the phase,
// the count of pairs and the messages.
void AccessibilityTest::pressingACardDoesWhatAClickDoes()
{
    QFETCH(QString, script);
    Window pressed;
    Window clicked;
    pressByAction(pressed, script);
    play(clicked, script, [&](int number) { clicked.clickAt(clicked.centreOf(Board::kCards + number)); });

    const Game &byAction = pressed.form->game();
    const Game &byMouse = clicked.form->game();
    QCOMPARE(byAction.phase(), byMouse.phase());
    QCOMPARE(byAction.Punktestand(), byMouse.Punktestand());
    for (int control = 1; control <= Board::kLastCover; ++control) {
        const CardControl &a = byAction.board().control(control);
        const CardControl &m = byMouse.board().control(control);
        QVERIFY2(a.visible == m.visible && a.enabled == m.enabled && a.removed == m.removed,
                 qPrintable(QStringLiteral("control %1").arg(control)));
    }
    QCOMPARE(pressed.dialogs.messages, clicked.dialogs.messages);
    QCOMPARE(byAction.Punktestand() == Board::kPairs, pressed.dialogs.messages.size() == 1);
}

// Orange follows the pointer; a card pressed by its action comes back unpainted.
void AccessibilityTest::pressingACardLeavesTheHighlightToThePointer()
{
    Window window;
    pressByAction(window, "card 6; card 7; advance 5000");
    QCOMPARE(window.form->canvas().hoveredControl(), CardCanvas::kNone);
    QCOMPARE(window.pixelAt(window.centreOf(22)), kCoverGrey);
    QCOMPARE(window.pixelAt(window.centreOf(23)), kCoverGrey);
}

// A modal box keeps the mouse out of the window; it keeps the reader out alike.
void AccessibilityTest::aCardPressedWhileABoxIsOpenStaysCovered()
{
    RealBoxesWindow window;
    QStringList seen;
    closeTheNextBox(seen, [&] { press(*window.form, 6); });
    window.form->Button3().click();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(card(*window.form, 6)->text(QAccessible::Name), QStringLiteral("Karte 6, verdeckt"));
    QCOMPARE(window.form->game().phase(), Phase::Ready);
}

void AccessibilityTest::aCardPressedAfterTheWindowClosedStaysCovered()
{
    // A reader's press that was on its way when the player quit must not play on.
    Window window;
    window.form->close();
    press(*window.form, 6);
    QCOMPARE(card(*window.form, 6)->text(QAccessible::Name), QStringLiteral("Karte 6, verdeckt"));
    QCOMPARE(window.form->game().phase(), Phase::Ready);
}

void AccessibilityTest::aReaderHearsEachChangeOfACard_data()
{
    QTest::addColumn<std::vector<int>>("deal");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("news");

    // The design deal: card k and card k+8 are a pair; card 6 shows the turtle.
    const std::vector<int> design{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    const std::vector<int> cornersSwapped{0, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

    QTest::newRow("nothing before the first move") << design << "" << "";
    QTest::newRow("a card turned") << design << "card 6" << "Karte 6, Schildkröte";
    QTest::newRow("the second card of an attempt") << design << "card 6; card 7" << "Karte 7, Tiger";
    QTest::newRow("a miss, until its reveal ends") << design << "card 6; card 7; advance 4999" << "Karte 7, Tiger";
    QTest::newRow("a miss covered again") << design << "card 6; card 7; advance 5000" << "Karten 6 und 7, verdeckt";
    QTest::newRow("a pair, until its pause ends")
        << design << "card 6; card 14; advance 1999" << "Karte 14, Schildkröte";
    QTest::newRow("a pair found") << design << "card 6; card 14; advance 2000" << "Karten 6 und 14, gefunden";
    QTest::newRow("a pair found is told in reading order")
        << design << "card 14; card 6; advance 2000" << "Karten 6 und 14, gefunden";
    // Locking the other cards changes nothing they show.
    QTest::newRow("a card pressed while two are open") << design << "card 6; card 7; card 8" << "Karte 7, Tiger";
    QTest::newRow("a found card pressed") << design << "card 6; card 14; advance 2000; card 6"
                                          << "Karten 6 und 14, gefunden";
    QTest::newRow("a later miss tells nothing of the found pair")
        << design << "card 6; card 14; advance 2000; card 1; card 2; advance 5000" << "Karten 1 und 2, verdeckt";
    QTest::newRow("after a deal the card lying on the place") << cornersSwapped << "card 16"
                                                              << "Karte 16, Eichhörnchen";
    QTest::newRow("the last pair of the game") << design << wholeGame() << "Karten 8 und 16, gefunden";
}

// A reader that never has a card in its focus hears of every change all the same,
// and the keyboard focus stays where the player put it.
void AccessibilityTest::aReaderHearsEachChangeOfACard()
{
    QFETCH(std::vector<int>, deal);
    QFETCH(QString, script);
    QFETCH(QString, news);
    Window window(WindowSetup{.random = ScriptedRandom::fromIndices(deal)});
    ReaderListening reader(*window.form);
    QWidget *focused = QApplication::focusWidget();
    pressByAction(window, script);
    QCOMPARE(::news(*window.form), news);
    QCOMPARE(QApplication::focusWidget(), focused);
}

// A reader that starts late finds the board as it is then; one that has quit is told nothing.
void AccessibilityTest::aReaderHearsOnlyWhatChangesWhileItListens()
{
    Window window;
    QAccessible::queryAccessibleInterface(window.form.get());
    pressByAction(window, "card 6");
    QCOMPARE(news(*window.form), QString());
    {
        ReaderListening reader(*window.form);
        pressByAction(window, "card 7");
        QCOMPARE(news(*window.form), QStringLiteral("Karte 7, Tiger"));
        pressByAction(window, "advance 5000");
        QCOMPARE(news(*window.form), QStringLiteral("Karten 6 und 7, verdeckt"));
    }
    pressByAction(window, "card 1");
    QCOMPARE(news(*window.form), QStringLiteral("Karten 6 und 7, verdeckt"));
}

// Orca speaks a notification in a status bar without naming its role; the window
// shows none, and the reader finds it at no point of the screen.
void AccessibilityTest::theNewsStandInAStatusBarTheWindowDoesNotShow()
{
    Window window;
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window.form.get());
    QAccessibleInterface *statusLine = statusLineOf(*window.form);
    QCOMPARE(statusLine->role(), QAccessible::StatusBar);
    QCOMPARE(statusLine->parent(), top);
    QCOMPARE(top->indexOfChild(statusLine), top->childCount() - 1);
    QCOMPARE(statusLine->childCount(), 1);
    QAccessibleInterface *notification = statusLine->child(0);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->parent(), statusLine);
    QCOMPARE(statusLine->indexOfChild(notification), 0);
    for (QAccessibleInterface *part : {statusLine, notification}) {
        QVERIFY(part->state().invisible);
        QVERIFY(!part->state().focusable);
        QVERIFY(part->rect().isEmpty());
    }
    // The window's own controls keep their places among its children.
    QCOMPARE(top->indexOfChild(boardOf(*window.form)), 0);
    QCOMPARE(top->child(0), boardOf(*window.form));
}

void AccessibilityTest::aSystemReaderIsToldEachSentenceOnceAsItIsShown_data()
{
    if (!RecordedSystemNews::systemHasAnInterface())
        QSKIP("Orca hears the news from the status bar alone");
    aReaderHearsEachChangeOfACard_data();
}

// NVDA and Narrator hear a card only by a notification of UI Automation: each
// sentence the status bar shows must reach them too, once, and nothing else.
void AccessibilityTest::aSystemReaderIsToldEachSentenceOnceAsItIsShown()
{
    QFETCH(std::vector<int>, deal);
    QFETCH(QString, script);
    QFETCH(QString, news);
    Window window(WindowSetup{.random = ScriptedRandom::fromIndices(deal)});
    ReaderListening reader(*window.form);
    RecordedSystemNews told(window.form.get(), RecordedSystemNews::Offer::ReaderListening);
    for (const QString &step : script.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype toldBefore = told.sentences().size();
        const QString newsBefore = ::news(*window.form);
        pressByAction(window, step);
        QCOMPARE(told.sentences().mid(toldBefore), toldOfStep(newsBefore, ::news(*window.form)));
    }
    QCOMPARE(told.sentences().value(told.sentences().size() - 1), news);
    QVERIFY2(told.faults().isEmpty(), qPrintable(told.faults().join(u"; ")));
}

void AccessibilityTest::aSystemReaderIsToldTheSlidersNewLevel_data()
{
    if (!RecordedSystemNews::systemHasAnInterface())
        QSKIP("Orca hears the news from the status bar alone");
    aReaderHearsTheSlidersNewLevelByItsName_data();
}

// A reader may speak the slider's range value, a number; the level's word comes as news.
void AccessibilityTest::aSystemReaderIsToldTheSlidersNewLevel()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QString, news);
    Window window;
    ReaderListening reader(*window.form);
    RecordedSystemNews told(window.form.get(), RecordedSystemNews::Offer::ReaderListening);
    for (Qt::Key key : keys) {
        const qsizetype toldBefore = told.sentences().size();
        const QString newsBefore = ::news(*window.form);
        QTest::keyClick(&window.form->TrackBar1(), key);
        QCOMPARE(told.sentences().mid(toldBefore), toldOfStep(newsBefore, ::news(*window.form)));
    }
    QCOMPARE(told.sentences().value(told.sentences().size() - 1), news);
    QVERIFY2(told.faults().isEmpty(), qPrintable(told.faults().join(u"; ")));
}

void AccessibilityTest::aSystemReaderIsToldNothingWhileItCannotListen_data()
{
    if (!RecordedSystemNews::systemHasAnInterface())
        QSKIP("Orca hears the news from the status bar alone");
    QTest::addColumn<RecordedSystemNews::Offer>("offer");
    QTest::addColumn<bool>("bridgeActive");
    QTest::newRow("no client listens") << RecordedSystemNews::Offer::NoReaderListening << true;
    QTest::newRow("Qt's bridge not yet asked by any reader") << RecordedSystemNews::Offer::ReaderListening << false;
    // Windows before 10 1709 and older Wines: the game must play on, the status bar tells.
    QTest::newRow("a system without notifications") << RecordedSystemNews::Offer::NoNotifications << true;
}

// Without a listener a move costs no call into UI Automation.
void AccessibilityTest::aSystemReaderIsToldNothingWhileItCannotListen()
{
    QFETCH(RecordedSystemNews::Offer, offer);
    QFETCH(bool, bridgeActive);
    Window window;
    QAccessible::queryAccessibleInterface(window.form.get());
    QAccessible::setActive(bridgeActive);
    RecordedSystemNews told(window.form.get(), offer);
    pressByAction(window, "card 6; card 7; advance 5000; card 6; card 14; advance 2000");
    QAccessible::setActive(false);
    QCOMPARE(told.sentences(), QStringList());
    QCOMPARE(told.elementsAsked(), 0);
    QVERIFY2(told.faults().isEmpty(), qPrintable(told.faults().join(u"; ")));
    QCOMPARE(news(*window.form), bridgeActive ? QStringLiteral("Karten 6 und 14, gefunden") : QString());
}

void AccessibilityTest::theSliderIsReadByTheDifficultysName_data()
{
    QTest::addColumn<QByteArray>("difficulty");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("Leicht") << QByteArray("5000") << 1 << "Leicht";
    QTest::newRow("Mittel") << QByteArray("2500") << 2 << "Mittel";
    QTest::newRow("Schwer") << QByteArray("1000") << 3 << "Schwer";
}

void AccessibilityTest::theSliderIsReadByTheDifficultysName()
{
    QFETCH(QByteArray, difficulty);
    QFETCH(int, value);
    QFETCH(QString, name);
    Window window{difficulty};
    QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(&window.form->TrackBar1());
    QCOMPARE(slider->role(), QAccessible::Slider);
    QCOMPARE(slider->text(QAccessible::Name), QStringLiteral("Schwierigkeit"));
    QCOMPARE(slider->text(QAccessible::Value), name);
    // Orca reads a description after the number the AT-SPI bridge hands it.
    QCOMPARE(slider->text(QAccessible::Description), bridgeCarriesValueText() ? QString() : name);
    // The same word the label shows under that position of the slider.
    QCOMPARE(window.form->Label1().text().split(u' ', Qt::SkipEmptyParts).at(value - 1), name);
    QAccessibleValueInterface *values = slider->valueInterface();
    QCOMPARE(values->currentValue().toInt(), value);
    QCOMPARE(values->minimumValue().toInt(), 1);
    QCOMPARE(values->maximumValue().toInt(), 3);
    QVERIFY(slider->state().focusable);
}

void AccessibilityTest::aReaderHearsTheSlidersNewLevelByItsName_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QString>("news");
    QTest::newRow("one step up") << QList<Qt::Key>{Qt::Key_Right} << "Mittel";
    QTest::newRow("to the end") << QList<Qt::Key>{Qt::Key_End} << "Schwer";
    QTest::newRow("up and down again") << QList<Qt::Key>{Qt::Key_Right, Qt::Key_Left} << "Leicht";
    QTest::newRow("against the lower end") << QList<Qt::Key>{Qt::Key_Left} << "";
}

void AccessibilityTest::aReaderHearsTheSlidersNewLevelByItsName()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QString, news);
    Window window;
    ReaderListening reader(*window.form);
    for (Qt::Key key : keys)
        QTest::keyClick(&window.form->TrackBar1(), key);
    QCOMPARE(::news(*window.form), news);
}

void AccessibilityTest::theWindowAndTheLogoAreNamed()
{
    Window window;
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window.form.get());
    QCOMPARE(top->role(), QAccessible::Window);
    QCOMPARE(top->text(QAccessible::Name), QStringLiteral("Form1"));
    QAccessibleInterface *logo = QAccessible::queryAccessibleInterface(&window.form->Image33());
    QCOMPARE(logo->role(), QAccessible::Graphic);
    QCOMPARE(logo->text(QAccessible::Name), QStringLiteral("Tovrik Tierpaare"));
    QVERIFY(!logo->state().focusable);
}

void AccessibilityTest::aBoxIsReadWithItsText_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("information") << false << infoMessage();
    QTest::newRow("completion") << false << completionMessage(QStringLiteral("1:07"));
    QTest::newRow("error during play") << true << QStringLiteral("Die Datei kann nicht erstellt werden.");
}

// The reader finds the box's text among its parts, as the player reads it.
void AccessibilityTest::aBoxIsReadWithItsText()
{
    QFETCH(bool, error);
    QFETCH(QString, text);
    Window window;
    QtDialogs dialogs(QStringLiteral("Tovrik"));
    dialogs.setOwner(window.form.get());
    QStringList seen;
    QStringList read;
    closeTheNextBox(seen, [&] {
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(QApplication::activeModalWidget());
        read = textsBelow(box);
    });
    if (error)
        dialogs.showError(text);
    else
        dialogs.showMessage(text);
    QCOMPARE(seen.size(), 1);
    QVERIFY2(read.contains(text), qPrintable(read.join(u'|')));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
