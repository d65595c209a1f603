// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibilityBridge.h"
#include "UiaNotifications_windows.h"

#include <QString>
#include <QWidget>
#include <QWindow>

namespace tovrik {

namespace {

template <class Function>
void lookUp(HMODULE library, const char *name, Function &function)
{
    // GetProcAddress's type is a stand-in for whatever the export is.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

UiaNotificationFunctions lookedUp()
{
    UiaNotificationFunctions functions;
    // From the system's folder only: never a copy beside the game or in the working directory.
    HMODULE library = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr)
        return functions;
    lookUp(library, "UiaClientsAreListening", functions.clientsAreListening);
    lookUp(library, "UiaHostProviderFromHwnd", functions.hostProviderFromHwnd);
    lookUp(library, "UiaRaiseNotificationEvent", functions.raiseNotificationEvent);
    return functions;
}

} // namespace

// Qt's UI Automation provider gives the Value pattern the interface's value text.
bool bridgeCarriesValueText()
{
    return true;
}

UiaNotificationFunctions &uiaNotificationFunctions()
{
    static UiaNotificationFunctions functions = lookedUp();
    return functions;
}

// NVDA and Narrator speak a notification whatever has the focus. Important, so that
// it is spoken at once; all of them, so that a card turned in quick succession does
// not cut the sentence before it short (NVDA stops speaking for a "most recent" one).
// A reader that fails to take it has nobody to tell; the game plays on.
void tellSystemReaders(QWidget *window, const QString &news)
{
    QWindow *shown = window ? window->windowHandle() : nullptr;
    if (shown == nullptr || shown->handle() == nullptr)
        return;
    const UiaNotificationFunctions &uia = uiaNotificationFunctions();
    if (!uia.clientsAreListening || !uia.hostProviderFromHwnd || !uia.raiseNotificationEvent ||
        !uia.clientsAreListening())
        return;
    IRawElementProviderSimple *provider = nullptr;
    if (FAILED(uia.hostProviderFromHwnd(reinterpret_cast<HWND>(shown->winId()), &provider)) || provider == nullptr)
        return;
    BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR *>(news.utf16()), UINT(news.size()));
    BSTR activity = SysAllocString(kNewsActivity);
    if (text != nullptr && activity != nullptr)
        uia.raiseNotificationEvent(provider, UiaNotificationKind::Other, UiaNotificationProcessing::ImportantAll, text,
                                   activity);
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
}

} // namespace tovrik
