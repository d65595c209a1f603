// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// uia_reader.exe TITLE CARD SECONDS: reads the window titled TITLE as a Windows screen
// reader does, through UI Automation's client interface: the window, every button with
// its rectangle, the slider's value; then presses button CARD ("Karte CARD, ...") by
// its Invoke pattern and waits SECONDS at most for its name to tell an animal (where
// the pattern fails, the test clicks it), writing down every notification and name
// change heard meanwhile. One line each, in UTF-8; a call that fails writes
// "failed CALL 0xHRESULT", and what depends on it is left out.

#include <windows.h>

#include <oleauto.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// MinGW-w64's uiautomationclient.h declares no interface, so the few this reader uses
// are declared here in the order of their tables; a slot it never calls is a placeholder.
// Not in an anonymous namespace: the compiler would take the game's UI Automation,
// which implements them, for impossible.
#define UNUSED_SLOT(n) virtual HRESULT STDMETHODCALLTYPE unused##n() = 0

// These numbers are UI Automation's own identifiers and cross the interface as plain integers, so
// a changed one still compiles and quietly asks for something else. The scopes are bit flags: 7
// joins the element itself (1), its children (2) and its deeper descendants (4), while 4 alone
// leaves the starting element out.
constexpr int kTreeScopeSubtree = 7;
constexpr int kTreeScopeDescendants = 4;
constexpr int kInvokePattern = 10000;
constexpr int kValuePattern = 10002;
constexpr int kBoundingRectangle = 30001;
constexpr int kName = 30005;
constexpr int kControlType = 30003;
constexpr int kClassName = 30012;
constexpr int kFrameworkId = 30024;
constexpr int kValue = 30045;
constexpr int kButton = 50000;
constexpr int kSlider = 50015;

struct IUIAutomationElementArray;
// Adds no methods because the reader only receives a condition from CreateTrueCondition and hands
// it on to FindAll.
struct IUIAutomationCondition : IUnknown {};

// A call goes through its position in the table, not its name. IUnknown fills slots 0 to 2, so
// numbering starts at 3, which puts FindAll at 6, GetCurrentPropertyValueEx at 11 and
// GetCurrentPattern at 16. Dropping or adding a placeholder shifts every later method onto a wrong
// function.
struct IUIAutomationElement : IUnknown {
    UNUSED_SLOT(3); UNUSED_SLOT(4); UNUSED_SLOT(5);
    virtual HRESULT STDMETHODCALLTYPE FindAll(int scope, IUIAutomationCondition *condition,
                                              IUIAutomationElementArray **found) = 0;
    UNUSED_SLOT(7); UNUSED_SLOT(8); UNUSED_SLOT(9); UNUSED_SLOT(10);
    // Wine 10 has GetCurrentPropertyValue as a stub; Windows implements both alike.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(int property, BOOL ignoreDefault, VARIANT *value) = 0;
    UNUSED_SLOT(12); UNUSED_SLOT(13); UNUSED_SLOT(14); UNUSED_SLOT(15);
    // Wine 10 has GetCurrentPatternAs as a stub.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPattern(int pattern, IUnknown **object) = 0;
};

struct IUIAutomationElementArray : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Length(int *length) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetElement(int index, IUIAutomationElement **element) = 0;
};

struct IUIAutomationInvokePattern : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

struct IUIAutomationValuePattern : IUnknown {
    UNUSED_SLOT(3);
    virtual HRESULT STDMETHODCALLTYPE get_CurrentValue(BSTR *value) = 0;
};

// This interface and the notification one below are implemented here and called by UI Automation,
// so their order, argument types and calling convention must match what the caller expects.
struct IUIAutomationPropertyChangedEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE HandlePropertyChangedEvent(IUIAutomationElement *sender, int property,
                                                                 VARIANT value) = 0;
};

struct IUIAutomationNotificationEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUIAutomationElement *sender, int kind, int processing,
                                                              BSTR text, BSTR activity) = 0;
};

// One declaration covers the base interface and its successors up to IUIAutomation5, since each
// extends the table of the one before. Slot 68, AddNotificationEventHandler, may be called only
// through a pointer obtained for IUIAutomation5; an object queried for the base interface need not
// have a table that long.
struct IUIAutomation : IUnknown {
    UNUSED_SLOT(3); UNUSED_SLOT(4); UNUSED_SLOT(5);
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window, IUIAutomationElement **element) = 0;
    UNUSED_SLOT(7); UNUSED_SLOT(8); UNUSED_SLOT(9); UNUSED_SLOT(10); UNUSED_SLOT(11); UNUSED_SLOT(12);
    UNUSED_SLOT(13); UNUSED_SLOT(14); UNUSED_SLOT(15); UNUSED_SLOT(16); UNUSED_SLOT(17); UNUSED_SLOT(18);
    UNUSED_SLOT(19); UNUSED_SLOT(20);
    virtual HRESULT STDMETHODCALLTYPE CreateTrueCondition(IUIAutomationCondition **condition) = 0;
    UNUSED_SLOT(22); UNUSED_SLOT(23); UNUSED_SLOT(24); UNUSED_SLOT(25); UNUSED_SLOT(26); UNUSED_SLOT(27);
    UNUSED_SLOT(28); UNUSED_SLOT(29); UNUSED_SLOT(30); UNUSED_SLOT(31); UNUSED_SLOT(32); UNUSED_SLOT(33);
    UNUSED_SLOT(34);
    virtual HRESULT STDMETHODCALLTYPE AddPropertyChangedEventHandler(
        IUIAutomationElement *element, int scope, IUnknown *cacheRequest, IUIAutomationPropertyChangedEventHandler *handler,
        SAFEARRAY *properties) = 0;
    UNUSED_SLOT(36); UNUSED_SLOT(37); UNUSED_SLOT(38); UNUSED_SLOT(39); UNUSED_SLOT(40); UNUSED_SLOT(41);
    UNUSED_SLOT(42); UNUSED_SLOT(43); UNUSED_SLOT(44); UNUSED_SLOT(45); UNUSED_SLOT(46); UNUSED_SLOT(47);
    UNUSED_SLOT(48); UNUSED_SLOT(49); UNUSED_SLOT(50); UNUSED_SLOT(51); UNUSED_SLOT(52); UNUSED_SLOT(53);
    UNUSED_SLOT(54); UNUSED_SLOT(55); UNUSED_SLOT(56); UNUSED_SLOT(57);
    // IUIAutomation2, 3 and 4.
    UNUSED_SLOT(58); UNUSED_SLOT(59); UNUSED_SLOT(60); UNUSED_SLOT(61); UNUSED_SLOT(62); UNUSED_SLOT(63);
    UNUSED_SLOT(64); UNUSED_SLOT(65); UNUSED_SLOT(66); UNUSED_SLOT(67);
    // IUIAutomation5: called only on an interface asked for by its IID.
    virtual HRESULT STDMETHODCALLTYPE AddNotificationEventHandler(IUIAutomationElement *element, int scope,
                                                                  IUnknown *cacheRequest,
                                                                  IUIAutomationNotificationEventHandler *handler) = 0;
};

namespace {

const CLSID kCUIAutomation8 = {0xe22ad333, 0xb25f, 0x460c, {0x83, 0xd0, 0x05, 0x81, 0x10, 0x73, 0x95, 0xc9}};
const CLSID kCUIAutomation = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
const IID kIUIAutomation = {0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
const IID kIUIAutomation5 = {0x25f700c8, 0xd816, 0x4057, {0xa9, 0xdc, 0x3c, 0xbd, 0xee, 0x77, 0xe2, 0x56}};
const IID kInvokePatternIid = {0xfb377fbe, 0x8ea6, 0x46d5, {0x9c, 0x73, 0x64, 0x99, 0x64, 0x2d, 0x30, 0x59}};
const IID kValuePatternIid = {0xa94cd8b1, 0x0844, 0x4cd6, {0x9d, 0x2d, 0x64, 0x05, 0x37, 0xab, 0x39, 0xe9}};
const IID kPropertyHandlerIid = {0x40cd37d4, 0xc756, 0x4b0c, {0x8c, 0x6f, 0xbd, 0xdf, 0xee, 0xb1, 0x3b, 0x50}};
const IID kNotificationHandlerIid = {0xc7cb2637, 0xe6c2, 0x4d0c, {0x85, 0xde, 0x49, 0x48, 0xc0, 0x21, 0x75, 0xc7}};

// Guards stdout, which the main thread and the listener's callbacks share. It must be initialised
// before the first call to say, including those made through succeeded.
CRITICAL_SECTION writing;

// Converts in two passes: the first call only measures, the second fills the buffer. Because the
// length is passed explicitly, no terminator is counted; a single "ü" is one UTF-16 unit in and
// two bytes out. Length 0 gives an empty string.
std::string utf8(const wchar_t *text, int length)
{
    std::string bytes(size_t(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), int(bytes.size()), nullptr, nullptr);
    return bytes;
}

// The lock keeps a line whole when an event arrives while the main thread prints. The flush hands
// each line over at once, even when stdout is a pipe and would otherwise be buffered.
void say(const char *what, const std::string &text)
{
    EnterCriticalSection(&writing);
    std::printf("%s %s\n", what, text.c_str());
    std::fflush(stdout);
    LeaveCriticalSection(&writing);
}

// Passes the outcome through so that calls can be chained in conditions, and writes a line only on
// failure. E_NOINTERFACE, for example, ends the line with 0x80004002. Success codes other than
// S_OK, such as S_FALSE, count as success.
bool succeeded(const char *call, HRESULT result)
{

    if (FAILED(result)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(result));
        say("failed", std::string(call) + " " + code);
    }
    return SUCCEEDED(result);
}

// A null BSTR is a valid empty string. The length comes from the BSTR's own prefix, not from a
// search for a terminator.
std::string text(BSTR value)
{
    return value ? utf8(value, int(SysStringLen(value))) : std::string();
}

// Gives an empty string both when the call fails and when the value is not a string; only the
// failure writes a line. The text is copied out before VariantClear frees the BSTR.
std::string stringProperty(IUIAutomationElement *element, int property, const char *call)
{
    VARIANT value;
    // Initialised first so that VariantClear below is valid even if the call never fills it in.
    VariantInit(&value);
    std::string read;
    if (succeeded(call, element->GetCurrentPropertyValueEx(property, FALSE, &value)) && value.vt == VT_BSTR)
        read = text(value.bstrVal);
    VariantClear(&value);
    return read;
}

// Returns 0 on failure or for another value type. That equals neither kButton nor kSlider, so the
// walk in wmain passes such an element over. The failure line names ControlType, the one property
// asked for through here.
int intProperty(IUIAutomationElement *element, int property)
{
    VARIANT value;
    VariantInit(&value);
    int read = 0;
    if (succeeded("GetCurrentPropertyValueEx(ControlType)", element->GetCurrentPropertyValueEx(property, FALSE, &value)) &&
        value.vt == VT_I4)
        read = value.lVal;
    VariantClear(&value);
    return read;
}

// UI Automation delivers the rectangle as four doubles: left, top, width and height, so the last
// two are sizes and not the right and bottom edges. Each is cut toward zero, so 10.7 is written as
// 10. A value of another shape stays "none".
std::string rectangle(IUIAutomationElement *element)
{
    VARIANT value;
    VariantInit(&value);
    std::string read = "none";
    if (succeeded("GetCurrentPropertyValueEx(BoundingRectangle)", element->GetCurrentPropertyValueEx(kBoundingRectangle, FALSE, &value)) &&
        value.vt == (VT_ARRAY | VT_R8) && value.parray->rgsabound[0].cElements == 4) {
        const auto *edges = static_cast<const double *>(value.parray->pvData);
        read = std::to_string(long(edges[0])) + "," + std::to_string(long(edges[1])) + "," +
               std::to_string(long(edges[2])) + "," + std::to_string(long(edges[3]));
    }
    VariantClear(&value);
    return read;
}

// A control pattern of the element, as the interface IID; null if it has none.
template <class Pattern>
Pattern *patternOf(IUIAutomationElement *element, int pattern, REFIID iid, const char *call)
{
    // A pattern the element lacks can come back as success with a null object, hence the separate
    // null check; no failure line is written then.
    IUnknown *found = nullptr;
    Pattern *wanted = nullptr;
    if (succeeded(call, element->GetCurrentPattern(pattern, &found)) && found != nullptr) {
        succeeded("QueryInterface(pattern)", found->QueryInterface(iid, reinterpret_cast<void **>(&wanted)));
        // The queried interface holds its own reference, so the first one can go. The caller must
        // release the pointer returned.
        found->Release();
    }
    return wanted;
}

// What is heard while the reader listens; UI Automation calls it from its own threads.
class Listener final : public IUIAutomationPropertyChangedEventHandler, public IUIAutomationNotificationEventHandler {
public:
    // Both bases derive from IUnknown separately, so the object holds two tables and each cast
    // picks the matching one. IUnknown is always answered with the property handler's, because COM
    // requires the same pointer for it on every query.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kPropertyHandlerIid))
            *object = static_cast<IUIAutomationPropertyChangedEventHandler *>(this);
        else if (IsEqualIID(iid, kNotificationHandlerIid))
            *object = static_cast<IUIAutomationNotificationEventHandler *>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    // It lives as long as the reader.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    // The counts are fixed and never reach zero, so no Release by UI Automation can destroy an
    // object that was not allocated with new.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // The value belongs to the caller, so it is read here and not cleared.
    HRESULT STDMETHODCALLTYPE HandlePropertyChangedEvent(IUIAutomationElement *, int property, VARIANT value) override
    {
        if (property == kName && value.vt == VT_BSTR)
            say("namechanged", text(value.bstrVal));
        return S_OK;
    }
    // The text arrives before the activity but is written after it: kind, processing, activity,
    // text. An empty activity leaves two spaces in a row.
    HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUIAutomationElement *, int kind, int processing, BSTR shown,
                                                      BSTR activity) override
    {
        say("notification", std::to_string(kind) + " " + std::to_string(processing) + " " + text(activity) + " " +
                                text(shown));
        return S_OK;
    }
};

// Looks at once and then every 100 ms, 200 times in all, so a window still starting up has about
// 20 seconds to appear. The whole title must match; the window class is left open.
HWND windowTitled(const wchar_t *title)
{
    for (int tries = 0; tries < 200; ++tries) {
        if (HWND window = FindWindowW(nullptr, title))
            return window;
        Sleep(100);
    }
    return nullptr;
}

} // namespace

// Exit code 2 means wrong arguments and 1 that no automation object or window could be had. Later
// failures are only written down, and the run still ends with "done" and code 0.
int wmain(int argc, wchar_t **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: uia_reader.exe TITLE CARD SECONDS\n");
        return 2;
    }
    InitializeCriticalSection(&writing);
    // Lines end as the test reads them, without a carriage return.
    _setmode(_fileno(stdout), _O_BINARY);
    // The comma ends the number, so card 1 gives "Karte 1," and does not match "Karte 12, ...".
    const std::string pressed = "Karte " + std::to_string(_wtoi(argv[2])) + ",";
    const DWORD listening = DWORD(_wtoi(argv[3])) * 1000;
    // In the multithreaded apartment, events are delivered on other threads without a message loop
    // here, so this thread may sleep while it listens.
    if (!succeeded("CoInitializeEx", CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    // The newer class is tried first and its failure is not written, since the older one may still
    // serve. Only when both fail does a line appear and the reader stop.
    IUIAutomation *automation = nullptr;
    if (FAILED(CoCreateInstance(kCUIAutomation8, nullptr, CLSCTX_INPROC_SERVER, kIUIAutomation,
                                reinterpret_cast<void **>(&automation))) &&
        !succeeded("CoCreateInstance(CUIAutomation)", CoCreateInstance(kCUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                                                        kIUIAutomation,
                                                                        reinterpret_cast<void **>(&automation))))
        return 1;
    HWND window = windowTitled(argv[1]);
    if (window == nullptr) {
        say("failed", "FindWindowW");
        return 1;
    }
    IUIAutomationElement *top = nullptr;
    if (!succeeded("ElementFromHandle", automation->ElementFromHandle(window, &top)))
        return 1;
    say("window", stringProperty(top, kName, "GetCurrentPropertyValueEx(Name)") + "|" +
                      stringProperty(top, kClassName, "GetCurrentPropertyValueEx(ClassName)") + "|" +
                      stringProperty(top, kFrameworkId, "GetCurrentPropertyValueEx(FrameworkId)"));

    // Lives on wmain's stack while UI Automation keeps pointers to it. ExitProcess at the end
    // leaves without unwinding, so it is not destroyed while still registered.
    Listener listener;
    // A one-element array of 32-bit integers, as the call expects, limits the subscription to name
    // changes. Both handlers are registered before the button is pressed, so that what the press
    // causes can be heard.
    SAFEARRAY *names = SafeArrayCreateVector(VT_I4, 0, 1);
    static_cast<LONG *>(names->pvData)[0] = kName;
    succeeded("AddPropertyChangedEventHandler(Name)",
              automation->AddPropertyChangedEventHandler(top, kTreeScopeSubtree, nullptr, &listener, names));
    // Without IUIAutomation5 a failure line is written and notifications are left out, but name
    // changes are still heard and the walk goes on.
    IUIAutomation *automation5 = nullptr;
    if (succeeded("QueryInterface(IUIAutomation5)",
                  automation->QueryInterface(kIUIAutomation5, reinterpret_cast<void **>(&automation5))))
        succeeded("AddNotificationEventHandler",
                  automation5->AddNotificationEventHandler(top, kTreeScopeSubtree, nullptr, &listener));

    IUIAutomationCondition *everything = nullptr;
    IUIAutomationElementArray *found = nullptr;
    // Stays 0 if the search fails, so the loop is skipped and the last line reads "done 0".
    int count = 0;
    IUIAutomationElement *toPress = nullptr;

    if (succeeded("CreateTrueCondition", automation->CreateTrueCondition(&everything)) &&
        succeeded("FindAll(Descendants)", top->FindAll(kTreeScopeDescendants, everything, &found)) &&
        succeeded("IUIAutomationElementArray::get_Length", found->get_Length(&count))) {
        for (int index = 0; index < count; ++index) {
            IUIAutomationElement *element = nullptr;
            if (!succeeded("IUIAutomationElementArray::GetElement", found->GetElement(index, &element)))
                continue;
            const int type = intProperty(element, kControlType);
            if (type == kButton) {
                const std::string named = stringProperty(element, kName, "GetCurrentPropertyValueEx(Name)");
                say("button", named + "|" + rectangle(element));
                // rfind from position 0 tests for a prefix only. The first match keeps its
                // reference in toPress, which is why continue skips the Release below; later
                // matches are released as usual.
                if (named.rfind(pressed, 0) == 0 && toPress == nullptr) {
                    toPress = element;
                    continue;
                }
            } else if (type == kSlider) {
                // The value is read twice, as a property and through the Value pattern, and both
                // land on the slider's line. "none" in the last place means the pattern or its
                // call was not to be had, while an empty value shows as nothing.
                std::string level = "none";
                if (auto *value = patternOf<IUIAutomationValuePattern>(element, kValuePattern, kValuePatternIid,
                                                                       "GetCurrentPattern(Value)")) {
                    BSTR read = nullptr;
                    if (succeeded("IUIAutomationValuePattern::get_CurrentValue", value->get_CurrentValue(&read)))
                        level = text(read);
                    SysFreeString(read);
                    value->Release();
                }
                say("slider", stringProperty(element, kName, "GetCurrentPropertyValueEx(Name)") + "|" +
                                  stringProperty(element, kValue, "GetCurrentPropertyValueEx(Value.Value)") + "|" + level);
            }
            element->Release();
        }
    }
    if (toPress != nullptr) {
        // Written before the press, with the handlers' registration already attempted, so whoever
        // reads the output knows when a click of its own can be observed.
        say("listening", pressed);
        auto *invoke = patternOf<IUIAutomationInvokePattern>(toPress, kInvokePattern, kInvokePatternIid,
                                                             "GetCurrentPattern(Invoke)");
        if (invoke != nullptr) {
            succeeded("IUIAutomationInvokePattern::Invoke", invoke->Invoke());
            invoke->Release();
        }
        // Pressed by the Invoke pattern or, where that fails, by the player's click.
        std::string now;
        // Reads the name every 100 ms until "verdeckt" is gone from it; with SECONDS at 5 that is
        // at most 50 reads. Only the sleeps are counted, so slow calls stretch the wait.
        for (DWORD waited = 0; waited < listening; waited += 100) {
            now = stringProperty(toPress, kName, "GetCurrentPropertyValueEx(Name)");
            if (now.find("verdeckt") == std::string::npos)
                break;
            Sleep(100);
        }
        // After a timeout this is the last name read, still containing "verdeckt".
        say("turned", now);
        toPress->Release();
    }
    // Events still on their way.
    Sleep(1000);
    // The number counts every descendant found, whatever its control type, not just the buttons
    // and sliders written above.
    say("done", std::to_string(count));
    // The reader's references go with the process.
    ExitProcess(0);
}
