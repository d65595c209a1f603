// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordedSystemNews.h"

#include "UiaNotifications_windows.h"

#include <QWidget>
#include <QWindow>

#include <utility>

namespace tovrik::test {

namespace {

// The element of a window that the news is told on, counting who holds it.
class RecordedElement final : public IRawElementProviderSimple {
public:
    // Starts at 0, not at 1 as for a COM object handed to its creator, so balanced calls end at 0
    // again and faults() can report the rest.
    ULONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IRawElementProviderSimple)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Nothing is deleted at 0, because the element is a member of Recording. One release too many
    // wraps the unsigned count, which faults() then reports as well.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions *options) override
    {
        *options = ProviderOptions_ServerSideProvider;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown **pattern) override
    {
        *pattern = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT *value) override
    {
        value->vt = VT_EMPTY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple **host) override
    {
        *host = nullptr;
        return S_OK;
    }
};

struct Recording {
    HWND window = nullptr;
    bool listening = true;
    RecordedElement element;
    QStringList sentences;
    int elementsAsked = 0;
    QStringList faults;
};

// The replaced functions are plain pointers without a context argument, so they reach the
// recording through this. It is null outside a RecordedSystemNews's life, and only one may live at
// a time.
Recording *recording = nullptr;

BOOL WINAPI recordedClientsAreListening()
{
    return recording->listening;
}

HRESULT WINAPI recordedHostProviderFromHwnd(HWND window, IRawElementProviderSimple **element)
{
    ++recording->elementsAsked;
    if (window != recording->window)
        recording->faults << QStringLiteral("an element of another window");
    *element = &recording->element;
    // This reference belongs to the caller, who has to release it.
    recording->element.AddRef();
    return S_OK;
}

HRESULT WINAPI recordedRaiseNotificationEvent(IRawElementProviderSimple *element, UiaNotificationKind kind,
                                              UiaNotificationProcessing processing, BSTR text, BSTR activity)
{
    const QString sentence = QString::fromWCharArray(text);
    // Faults are collected rather than asserted, since this runs inside the game's own call; the
    // test reads them afterwards.
    if (element != &recording->element || recording->element.references == 0)
        recording->faults << QStringLiteral("an element not held");
    if (kind != UiaNotificationKind::Other)
        recording->faults << QStringLiteral("kind %1").arg(int(kind));
    if (processing != UiaNotificationProcessing::ImportantAll)
        recording->faults << QStringLiteral("processing %1").arg(int(processing));
    // The sentence was read up to its terminator, while a BSTR carries its own length. "Karte 6,
    // verdeckt" has 17 characters, so a string allocated with its 34 bytes as the length is a
    // fault.
    if (SysStringLen(text) != UINT(sentence.size()))
        recording->faults << QStringLiteral("a text of %1 characters told as %2").arg(sentence.size()).arg(SysStringLen(text));
    if (QString::fromWCharArray(activity) != QString::fromWCharArray(kNewsActivity))
        recording->faults << QStringLiteral("activity %1").arg(QString::fromWCharArray(activity));
    recording->sentences << sentence;
    return S_OK;
}

UiaNotificationFunctions replaced;

} // namespace

bool RecordedSystemNews::systemHasAnInterface()
{
    return true;
}

RecordedSystemNews::RecordedSystemNews(const QWidget *window, Offer offer)
{
    recording = new Recording;
    // windowHandle() is null until the widget has a native window, so the window must have been
    // created before.
    recording->window = reinterpret_cast<HWND>(window->windowHandle()->winId());
    // NoNotifications still reports a listener, so there the null function below is what has to
    // keep the game from telling.
    recording->listening = offer != Offer::NoReaderListening;
    UiaNotificationFunctions functions{&recordedClientsAreListening, &recordedHostProviderFromHwnd,
                                       offer == Offer::NoNotifications ? nullptr : &recordedRaiseNotificationEvent};
    // Comes last, so the functions find a complete recording from their first call on.
    replaced = std::exchange(uiaNotificationFunctions(), functions);
}

RecordedSystemNews::~RecordedSystemNews()
{
    // The former functions return before the recording is deleted, so no later call can reach it.
    uiaNotificationFunctions() = replaced;
    delete std::exchange(recording, nullptr);
}

QStringList RecordedSystemNews::sentences() const
{
    return recording->sentences;
}

int RecordedSystemNews::elementsAsked() const
{
    return recording->elementsAsked;
}

QStringList RecordedSystemNews::faults() const
{
    // Works on a copy, so asking twice does not list the missing release twice. Ask only after the
    // game's calls, as an element still in use counts as a fault.
    QStringList faults = recording->faults;
    if (recording->element.references != 0)
        faults << QStringLiteral("%1 element(s) not given back").arg(recording->element.references);
    return faults;
}

} // namespace tovrik::test
