// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordedSystemNews.h"

namespace tovrik::test {

// Stands in where there is no interface to record: the window and the offer are ignored, and the
// answers are false, zero or empty lists.
bool RecordedSystemNews::systemHasAnInterface()
{
    return false;
}

RecordedSystemNews::RecordedSystemNews(const QWidget *, Offer) {}
RecordedSystemNews::~RecordedSystemNews() = default;

QStringList RecordedSystemNews::sentences() const
{
    return {};
}

int RecordedSystemNews::elementsAsked() const
{
    return 0;
}

QStringList RecordedSystemNews::faults() const
{
    return {};
}

} // namespace tovrik::test
