// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class QWidget;

namespace tovrik::test {

// What readers are told through the system's own interface beside Qt's bridge (UI
// Automation's notifications on Windows), recorded in that interface's place while
// this lives. Linux has no such interface, and nothing is recorded there.
class RecordedSystemNews {
public:
    // What the system offers: a reader listening, none, or no notifications at all
    // (Windows before 10 1709, older Wines).
    enum class Offer { ReaderListening, NoReaderListening, NoNotifications };

    static bool systemHasAnInterface();

    RecordedSystemNews(const QWidget *window, Offer offer);
    ~RecordedSystemNews();
    RecordedSystemNews(const RecordedSystemNews &) = delete;
    RecordedSystemNews &operator=(const RecordedSystemNews &) = delete;

    // Each sentence as it was handed over, in order.
    QStringList sentences() const;
    // How often the game asked for an element of a window to tell the news on.
    int elementsAsked() const;
    // What went otherwise than a reader needs: another window, kind, processing or
    // activity, a text of the wrong length, an element not given back.
    QStringList faults() const;
};

} // namespace tovrik::test
