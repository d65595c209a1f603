// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <qt_windows.h>

// Only the interfaces: MinGW-w64's uiautomationcoreapi.h does not compile as C++.
#include <uiautomationcore.h>

namespace tovrik {

// The values of UIAutomationCoreApi.h's NotificationKind and NotificationProcessing
// that the news uses; MinGW-w64's headers lack both.
enum class UiaNotificationKind : int { Other = 4 };
enum class UiaNotificationProcessing : int { ImportantAll = 0 };

// What the news needs of uiautomationcore.dll, looked up when first needed: an
// export that is missing (UiaRaiseNotificationEvent before Windows 10 1709, and in
// older Wines) stays null, and the news is not handed on.
struct UiaNotificationFunctions {
    BOOL(WINAPI *clientsAreListening)() = nullptr;
    HRESULT(WINAPI *hostProviderFromHwnd)(HWND, IRawElementProviderSimple **) = nullptr;
    HRESULT(WINAPI *raiseNotificationEvent)(IRawElementProviderSimple *, UiaNotificationKind,
                                            UiaNotificationProcessing, BSTR displayString, BSTR activityId) = nullptr;
};

// The functions the news goes through; a test puts recording ones in their place.
UiaNotificationFunctions &uiaNotificationFunctions();

// The activity the news is raised under; readers group the notifications by it.
inline constexpr wchar_t kNewsActivity[] = L"Tovrik.News";

} // namespace tovrik
