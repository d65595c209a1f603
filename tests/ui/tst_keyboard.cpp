// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard: focus among the buttons and the slider, which keys act on the
// focused control, and held keys.
#include "WindowFixture.h"

#include "TrackBar.h"

#include <QPushButton>

using namespace std::chrono_literals;
using namespace tovrik;
using namespace tovrik::test;

namespace {

// A key as the system sends it; a held key repeats its press.
void sendKey(QWidget *to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    // sendEvent delivers on the spot, so the control has dealt with the key when this returns, and
    // the event can live on the stack.
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(to, &event);
}

// Five repeats of a press, then the release.
void holdKey(QWidget *to, int key, Qt::KeyboardModifiers modifiers, bool firstPressSeen)
{
    // Without this press the control sees repeats whose beginning it never got, as when the key
    // went down in another window.
    if (firstPressSeen)
        sendKey(to, QEvent::KeyPress, key, modifiers, false);
    // Five repeats are more than the two steps the slider can take from 1 to 3, so a slider row
    // also shows that it stops at its end.
    for (int repeat = 0; repeat < 5; ++repeat)
        sendKey(to, QEvent::KeyPress, key, modifiers, true);
    // The release is not marked as a repeat. Qt's push buttons click for Space on the release
    // rather than on the press, so the Space rows need this event to count a click.
    sendKey(to, QEvent::KeyRelease, key, modifiers, false);
}

} // namespace

// Each test function builds a window of its own, so focus, slider value and recorded launches
// never carry over from one row to the next. Qt Test runs the slot ending in _data first and then
// the test once per row.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void focusMovesOnlyAmongButtonsAndSlider();
    void aKeyActsOnlyAsTheFocusedControlTakesIt_data();
    void aKeyActsOnlyAsTheFocusedControlTakesIt();
    void aHeldKeyPressesAButtonOncePerPress_data();
    void aHeldKeyPressesAButtonOncePerPress();
    void aHeldEnterPressesNothingInTheBoxItOpened_data();
    void aHeldEnterPressesNothingInTheBoxItOpened();
};

// Walks the focus once round with Tab and one step back, recording the widget that holds it after
// each key.
void KeyboardTest::focusMovesOnlyAmongButtonsAndSlider()
{
    Window window;
    TForm1 &form = *window.form;
    // The window has to be active, because QApplication::focusWidget() reports a widget only where
    // the application holds the keyboard focus.
    form.activateWindow();
    form.Button1().setFocus();
    QList<QWidget *> visited;
    // Each Tab goes to whatever has the focus at that moment, so the walk follows the real chain.
    // With four stops the fourth Tab must be back at Button1; a label or the canvas taking focus
    // would push it out of the list.
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    QCOMPARE(visited, (QList<QWidget *>{&form.TrackBar1(), &form.Button2(), &form.Button3(), &form.Button1()}));
    // From Button1 the way back wraps round to the last stop, Button3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), &form.Button3());
}

// Builds the rows partly from tables: three buttons with three pressing and eleven idle keys give
// 42 rows, three chords with the pressing keys give 9, and the Tab and slider rows are written
// out. A key added to a table is thereby tried on every button.
void KeyboardTest::aKeyActsOnlyAsTheFocusedControlTakesIt_data()
{
    // Outcomes: "Neues Spiel", "Beenden" or "Info" pressed; "focus" and the control
    // it moved to; "slider" and its new value; "nothing".
    QTest::addColumn<QString>("control");
    // Button rows start the slider at 2, the middle of its range, so that a key leaking through to
    // it would show as a step in either direction.
    QTest::addColumn<int>("sliderStart");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("outcome");

    const Qt::KeyboardModifiers none;
    const struct {
        const char *name;
        const char *control;
    } buttons[] = {{"Neues Spiel", "Button1"}, {"Beenden", "Button2"}, {"Info", "Button3"}};
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } pressKeys[] = {
        {"Enter", Qt::Key_Return, {}}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}, {"Space", Qt::Key_Space, {}}};
    const struct {
        const char *name;
        Qt::Key key;
    } idleKeys[] = {
        {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},         {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},     {"Page Up", Qt::Key_PageUp},      {"Page Down", Qt::Key_PageDown},
        {"Home", Qt::Key_Home},     {"End", Qt::Key_End},             {"Escape", Qt::Key_Escape},
        {"Select", Qt::Key_Select}, {"another key", Qt::Key_A},
    };
    const struct {
        const char *name;
        Qt::KeyboardModifier modifier;
    } chords[] = {{"Shift", Qt::ShiftModifier}, {"Ctrl", Qt::ControlModifier}, {"Alt", Qt::AltModifier}};

    for (const auto &button : buttons) {
        for (const auto &press : pressKeys) {
            // The button's name serves both as part of the row's title and as the expected
            // outcome, so the names in the table must match the words the test function reports.
            QTest::addRow("%s: %s presses it", button.name, press.name)
                << button.control << 2 << int(press.key) << press.modifiers << button.name;
        }
        for (const auto &idle : idleKeys) {
            QTest::addRow("%s: %s does nothing", button.name, idle.name)
                << button.control << 2 << int(idle.key) << none << "nothing";
        }
    }
    // The chord is added to the modifiers the key has already: Shift with keypad Enter arrives
    // with both the Shift and the keypad flag, as a real keypad would send it.
    for (const auto &chord : chords) {
        for (const auto &press : pressKeys) {
            QTest::addRow("Info: %s+%s does nothing", chord.name, press.name)
                << "Button3" << 2 << int(press.key) << (press.modifiers | chord.modifier) << "nothing";
        }
    }
    QTest::newRow("Beenden: Tab moves on to Info") << "Button2" << 2 << int(Qt::Key_Tab) << none << "focus Button3";
    // Here Shift+Tab is Key_Tab with the Shift flag, while the focus test sends Key_Backtab. Qt
    // takes either form as a step backwards, so both are covered.
    QTest::newRow("Beenden: Shift+Tab moves back to the slider")
        << "Button2" << 2 << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "focus TrackBar1";
    QTest::newRow("Info: Ctrl+Tab does nothing") << "Button3" << 2 << int(Qt::Key_Tab)
                                                 << Qt::KeyboardModifiers(Qt::ControlModifier) << "nothing";

    QTest::newRow("slider: Right steps up") << "TrackBar1" << 1 << int(Qt::Key_Right) << none << "slider 2";
    QTest::newRow("slider: Down steps up") << "TrackBar1" << 1 << int(Qt::Key_Down) << none << "slider 2";
    QTest::newRow("slider: Left steps down") << "TrackBar1" << 3 << int(Qt::Key_Left) << none << "slider 2";
    QTest::newRow("slider: Up steps down") << "TrackBar1" << 3 << int(Qt::Key_Up) << none << "slider 2";
    // At the ends of the range the value has to stay and so does the focus: an arrow key the
    // slider cannot use must not move on to a neighbouring control.
    QTest::newRow("slider: Up stops at Leicht") << "TrackBar1" << 1 << int(Qt::Key_Up) << none << "nothing";
    QTest::newRow("slider: Right stops at Schwer") << "TrackBar1" << 3 << int(Qt::Key_Right) << none << "nothing";
    QTest::newRow("slider: End gives Schwer") << "TrackBar1" << 1 << int(Qt::Key_End) << none << "slider 3";
    QTest::newRow("slider: Home gives Leicht") << "TrackBar1" << 3 << int(Qt::Key_Home) << none << "slider 1";
    QTest::newRow("slider: Page Down does nothing") << "TrackBar1" << 2 << int(Qt::Key_PageDown) << none << "nothing";
    QTest::newRow("slider: Page Up does nothing") << "TrackBar1" << 2 << int(Qt::Key_PageUp) << none << "nothing";
    QTest::newRow("slider: Enter does nothing") << "TrackBar1" << 2 << int(Qt::Key_Return) << none << "nothing";
    QTest::newRow("slider: Space does nothing") << "TrackBar1" << 2 << int(Qt::Key_Space) << none << "nothing";
    QTest::newRow("slider: another key does nothing") << "TrackBar1" << 2 << int(Qt::Key_A) << none << "nothing";
    QTest::newRow("slider: Tab moves on to Beenden") << "TrackBar1" << 2 << int(Qt::Key_Tab) << none << "focus Button2";
}

// Sends one key and then describes what changed in the same words as the outcome column. Every
// effect found is added to the list, so a key that does the expected thing and something else
// besides still fails its row.
void KeyboardTest::aKeyActsOnlyAsTheFocusedControlTakesIt()
{
    // Only Tab, Shift+Tab, Enter and Space on a button and the slider's own keys do
    // anything; Qt's arrow-key focus moves and modified presses would.
    QFETCH(QString, control);
    QFETCH(int, sliderStart);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, outcome);
    Window window;
    TForm1 &form = *window.form;
    const QHash<QString, QWidget *> controls{
        {"Button1", &form.Button1()}, {"TrackBar1", &form.TrackBar1()}, {"Button2", &form.Button2()},
        {"Button3", &form.Button3()},
    };
    // The value is set before the key is sent because the check below compares against sliderStart
    // to tell whether the key moved the slider.
    form.TrackBar1().setValue(sliderStart);
    form.activateWindow();
    controls.value(control)->setFocus();
    // Guards the rows that expect nothing: if the focus had not arrived, the key would go
    // elsewhere and such a row would pass without testing its control.
    QCOMPARE(QApplication::focusWidget(), controls.value(control));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);

    QStringList happened;
    // A successful launch closes the window too, so the launch is asked first. Only a window that
    // closed without a launch counts as "Beenden".
    if (!window.launcher.launched.isEmpty())
        happened << QStringLiteral("Neues Spiel");
    else if (!form.isVisible())
        happened << QStringLiteral("Beenden");
    if (!window.dialogs.messages.isEmpty())
        happened << QStringLiteral("Info");
    // Focus is compared only while the window is open, since closing it may take the focus away as
    // well. A widget that is not in the table, or none at all, is reported as "focus elsewhere".
    if (form.isVisible() && QApplication::focusWidget() != controls.value(control))
        happened << QStringLiteral("focus %1").arg(controls.key(QApplication::focusWidget(), QStringLiteral("elsewhere")));
    if (form.TrackBar1().value() != sliderStart)
        happened << QStringLiteral("slider %1").arg(form.TrackBar1().value());
    // Two effects give, for example, "Info, slider 3", which matches no expected outcome.
    const QString seen = happened.isEmpty() ? QStringLiteral("nothing") : happened.join(QStringLiteral(", "));
    QCOMPARE(seen, outcome);
}

void KeyboardTest::aHeldKeyPressesAButtonOncePerPress_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // False for a key that went down before the window existed: only its repeats arrive.
    QTest::addColumn<bool>("firstPressSeen");
    // For a button this is the number of times it acted, for the slider the number of steps it
    // moved up from 1.
    QTest::addColumn<int>("presses");
    const Qt::KeyboardModifiers none;
    QTest::newRow("Neues Spiel, Enter") << "Button1" << int(Qt::Key_Return) << none << true << 1;
    QTest::newRow("Neues Spiel, keypad Enter")
        << "Button1" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true << 1;
    QTest::newRow("Neues Spiel, Space") << "Button1" << int(Qt::Key_Space) << none << true << 1;
    QTest::newRow("Info, Enter") << "Button3" << int(Qt::Key_Return) << none << true << 1;
    QTest::newRow("Info, Space") << "Button3" << int(Qt::Key_Space) << none << true << 1;
    QTest::newRow("Neues Spiel, Enter held from before") << "Button1" << int(Qt::Key_Return) << none << false << 0;
    QTest::newRow("Neues Spiel, Space held from before") << "Button1" << int(Qt::Key_Space) << none << false << 0;
    QTest::newRow("Info, Enter held from before") << "Button3" << int(Qt::Key_Return) << none << false << 0;
    // The slider's own keys repeat, as a slider's do: one step each, up to its end.
    QTest::newRow("slider, Right steps on") << "TrackBar1" << int(Qt::Key_Right) << none << true << 2;
    QTest::newRow("slider, Right held from before steps on") << "TrackBar1" << int(Qt::Key_Right) << none << false << 2;
}

// Holds one key on one control and counts the effects it left behind: launch attempts for Button1,
// messages for Button3, distance moved for the slider.
void KeyboardTest::aHeldKeyPressesAButtonOncePerPress()
{
    // A held Enter used to press the button on every repeat: one new game after another.
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, firstPressSeen);
    QFETCH(int, presses);
    Window window;
    // The window stays, so every press of "Neues Spiel" shows as an attempt to launch.
    window.launcher.succeeds = false;
    TForm1 &form = *window.form;
    // The casts give the branches one common pointer type. Any name other than Button1 and Button3
    // selects the slider, here and in the count below.
    QWidget *focused = control == u"Button1" ? static_cast<QWidget *>(&form.Button1())
        : control == u"Button3"              ? static_cast<QWidget *>(&form.Button3())
                                             : static_cast<QWidget *>(&form.TrackBar1());
    form.activateWindow();
    focused->setFocus();

    holdKey(focused, key, modifiers, firstPressSeen);

    // The slider stands at 1 in a freshly opened window, so its value less 1 is the number of
    // steps. Right held with its first press arrives six times, yet the value ends at 3 and the
    // count is 2.
    const int pressed = control == u"Button1" ? int(window.launcher.launched.size())
        : control == u"Button3"               ? int(window.dialogs.messages.size())
                                              : form.TrackBar1().value() - 1;
    QCOMPARE(pressed, presses);
    QVERIFY(form.isVisible());
}

void KeyboardTest::aHeldEnterPressesNothingInTheBoxItOpened_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Info") << "Button3" << "Tovrik";
    QTest::newRow("Fehler after Neues Spiel") << "Button1" << "Fehler";
}

// Opens a real message box with Enter and, while it is open, sends five repeats to its default
// button. The box must still be there afterwards.
void KeyboardTest::aHeldEnterPressesNothingInTheBoxItOpened()
{
    // The repeats of the Enter that opened a box reach the box's OK button.
    QFETCH(QString, button);
    QFETCH(QString, caption);
    RealBoxesWindow window;
    // With the launch failing, Button1 opens the error box instead of closing the window.
    window.launcher.succeeds = false;
    QWidget *focused = button == u"Button1" ? &window.form->Button1() : &window.form->Button3();
    window.form->activateWindow();
    focused->setFocus();
    QStringList boxes;
    bool openAfterTheRepeats = false;
    // This has to be arranged before Enter is sent, because the box opens and closes within that
    // call. The function given here runs while the box is the active modal widget.
    closeTheNextBox(boxes, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QWidget *okButton = box->defaultButton();
        for (int repeat = 0; repeat < 5; ++repeat)
            sendKey(okButton, QEvent::KeyPress, Qt::Key_Return, {}, true);
        // The result is kept in a variable and checked at the end, as a failing QVERIFY in here
        // would only leave the lambda and not the test.
        openAfterTheRepeats = box->isVisible();
    });
    // No release follows: the key counts as still held down while the box is open.
    sendKey(focused, QEvent::KeyPress, Qt::Key_Return, {}, false);

    QCOMPARE(boxes.size(), 1);
    // A recorded box begins with its caption and a bar, so including the bar compares the whole
    // caption and not just its beginning.
    QVERIFY2(boxes.first().startsWith(caption + u'|'), qPrintable(boxes.first()));
    QVERIFY(openAfterTheRepeats);
}

// QTEST_MAIN sets up the QApplication that must exist before a window can be built.
QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
