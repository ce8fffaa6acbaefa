// The Windows-only host code and the resources compiled into the program, checked on Windows
// (or under wine). Exit code 0 when every check passes.
#include "win32/com_apartment.h"
#include "win32/console.h"
#include "win32/text_utilities.h"
#include "win32/title_bar_theme.h"
#include "window_geometry.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace {

int failures = 0;

// Prints a failure and carries on, so one run can list several of them; main turns the count into
// the exit code.
void check(bool passed, const std::string& what) {
    if (!passed) {
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// The brackets keep empty items and inner spaces visible: an empty argument followed by y prints
// as [][y].
std::string quoted(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& item : list)
        text += "[" + item + "]";
    return text;
}

void utf8FromUtf16Table() {
    // The units are listed one by one, each array with its own terminator, because a universal
    // character name may not denote a surrogate.
    const wchar_t unpaired[] = {L'a', 0xD800, L'b', 0};
    const wchar_t lowAlone[] = {0xDC00, 0};
    // The pair stands for 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes the four bytes F0
    // 9F 98 80 in UTF-8.
    const wchar_t pair[] = {L'x', 0xD83D, 0xDE00, 0};
    // Some literals are split after a hex escape because the next letter is a hex digit: \x96
    // followed by f would be read as one longer escape. An unpaired surrogate is expected to empty
    // the whole result, not just to drop out of it.
    const struct {
        const char* name;
        const wchar_t* text;
        std::string utf8;
    } rows[] = {
        {"ascii", L"--export=png", "--export=png"},
        {"umlauts", L"Öffnen Größe",
         "\xC3\x96"
         "ffnen Gr\xC3\xB6\xC3\x9F"
         "e"},
        {"surrogate pair", pair, "x\xF0\x9F\x98\x80"},
        {"unpaired high surrogate", unpaired, ""},
        {"lone low surrogate", lowAlone, ""},
        {"empty", L"", ""},
        {"null", nullptr, ""},
    };
    for (const auto& row : rows)
        check(win32::utf8FromUtf16(row.text) == row.utf8, std::string("utf8FromUtf16 ") + row.name);
}

void commandLineTable() {
    // The program name is not among the expected arguments. Backslashes count as themselves unless
    // a quote follows; then each two give one, and an odd one left over makes the quote literal.
    // So a\\\"b gives a\"b, while the two before the last quote of "C:\dir\\" give one backslash
    // and let the quote close the argument.
    const struct {
        const wchar_t* line;
        std::vector<std::string> arguments;
    } rows[] = {
        {L"lumatrace.exe", {}},
        {L"\"C:\\Program Files\\lumatrace.exe\" a b", {"a", "b"}},
        {L"lumatrace.exe \"two words\" --export=svg", {"two words", "--export=svg"}},
        {L"lumatrace.exe \"say \\\"hi\\\"\"", {"say \"hi\""}},
        {L"lumatrace.exe C:\\dir\\ \"C:\\dir\\\\\"", {"C:\\dir\\", "C:\\dir\\"}},
        {L"lumatrace.exe a\\\\\\\"b", {"a\\\"b"}},
        {L"lumatrace.exe Größe.lmt",
         {"Gr\xC3\xB6\xC3\x9F"
          "e.lmt"}},
    };
    for (const auto& row : rows) {
        const auto arguments = win32::commandLineArguments(row.line);
        check(arguments == row.arguments,
              "commandLineArguments: got " + quoted(arguments) + " want " + quoted(row.arguments));
    }
    // The leading p takes the place of the program name, so two arguments remain.
    const wchar_t withUnpaired[] = {L'p', L' ', L'x', 0xDC01, L' ', L'y', 0};
    check(win32::commandLineArguments(withUnpaired) == std::vector<std::string>{"", "y"},
          "an argument with an unpaired surrogate becomes empty, the others stay in order");
}

void windowGeometryTable() {
    using window_geometry::Rect;
    // Sizes scale by DPI / 96, and fractions are dropped: 10 * 120 / 96 = 12.5 gives 12, and 10 *
    // 168 / 96 = 17.5 gives 17.
    const struct {
        int dpi;
        Rect physical;
    } rows[] = {
        {96, {10, 10, 1280, 720}},   {120, {12, 12, 1600, 900}},  {144, {15, 15, 1920, 1080}},
        {168, {17, 17, 2240, 1260}}, {192, {20, 20, 2560, 1440}},
    };
    for (const auto& row : rows)
        check(window_geometry::physicalGeometry(window_geometry::logical, row.dpi) == row.physical,
              "window geometry at " + std::to_string(row.dpi) + " DPI");
}

const wchar_t* const personalize =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Writes the value, or removes it when there is none, so that a missing setting can be tested and
// restored as well.
void setAppsUseLightTheme(std::optional<DWORD> value) {
    if (value) {
        RegSetKeyValueW(HKEY_CURRENT_USER, personalize, L"AppsUseLightTheme", REG_DWORD, &*value,
                        sizeof(DWORD));
        return;
    }
    HKEY key = nullptr;
    // If the key itself is missing, there is no value to delete and nothing is done.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, personalize, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueW(key, L"AppsUseLightTheme");
        RegCloseKey(key);
    }
}

void themeTable() {
    // The rows below write to the current user's real registry, so the value found here is put
    // back at the end.
    const auto saved = win32::appsUseLightTheme();
    // Zero means dark and the other numbers mean light; a missing value gives no theme at all
    // instead of a default.
    const struct {
        std::optional<DWORD> value;
        std::optional<bool> dark;
    } rows[] = {
        {0, true},
        {1, false},
        {2, false},
        {std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        setAppsUseLightTheme(row.value);
        const auto read = win32::appsUseLightTheme();
        const std::string name = row.value ? std::to_string(*row.value) : "missing";
        check(read == row.value, "registry value read back: " + name);
        check(win32::darkTitleBar(read) == row.dark, "title bar theme for " + name);
    }
    // A string where a number belongs is unreadable, not a theme.
    RegSetKeyValueW(HKEY_CURRENT_USER, personalize, L"AppsUseLightTheme", REG_SZ, L"0", 4);
    // The text just written is one digit and its terminator, two bytes each, hence its size of 4.
    check(!win32::appsUseLightTheme(), "a non-number value is treated as missing");
    setAppsUseLightTheme(saved);
}

std::wstring versionString(const std::vector<char>& block, const wchar_t* name) {
    // The language and code page part of the path is fixed, so strings stored under another one
    // come back as <missing>.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
        return L"<missing>";
    // VerQueryValueW returns a pointer into block; the text is copied into the returned string
    // here.
    return static_cast<const wchar_t*>(value);
}

void versionBlock() {
    wchar_t path[MAX_PATH];
    // The program looks up its own path, so the version block examined is the one linked into this
    // test.
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    std::vector<char> block(size);
    // With a size of 0 the second call is skipped and the check fails; the return below then keeps
    // the queries away from an empty block.
    check(size > 0 && GetFileVersionInfoW(path, 0, size, block.data()), "version block present");
    if (size == 0)
        return;
    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } rows[] = {
        {L"FileDescription", L"lumatrace"},    {L"InternalName", L"lumatrace"},
        {L"ProductName", L"lumatrace"},        {L"OriginalFilename", L"lumatrace.exe"},
        {L"FileVersion", LUMATRACE_VERSION_W}, {L"ProductVersion", LUMATRACE_VERSION_W},
    };
    for (const auto& row : rows)
        check(versionString(block, row.name) == row.value,
              "version entry " + win32::utf8FromUtf16(row.name) + " is " +
                  win32::utf8FromUtf16(versionString(block, row.name).c_str()));
}

// Gives an empty string when the resource does not exist, so the callers' checks fail instead of
// reading through null.
std::string resourceBytes(LPCWSTR name, LPCWSTR type) {
    const HRSRC found = FindResourceW(nullptr, name, type);
    if (!found)
        return {};
    const HGLOBAL loaded = LoadResource(nullptr, found);
    // The length is passed along because the data is binary and may contain zero bytes.
    return std::string(static_cast<const char*>(LockResource(loaded)),
                       SizeofResource(nullptr, found));
}

void manifest() {
    const std::string text = resourceBytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    // The manifest is searched as plain text, so each entry must occur exactly as spelled here,
    // quotes and brackets included.
    const char* const required[] = {
        "level=\"asInvoker\"",
        ">PerMonitorV2<",
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", // 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", // 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", // 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", // 10
    };
    for (const char* entry : required)
        check(text.find(entry) != std::string::npos, std::string("manifest holds ") + entry);
}

// The icon group 101 names one image, and that image is a PNG.
void icon() {
#pragma pack(push, 2)
    // Packed to two bytes, an entry takes 4 + 4 + 4 + 2 = 14 bytes, as it is stored; default
    // alignment would pad it to 16 and the size check below would fail. With the header of 6
    // bytes, a group of one image has 20.
    struct GroupEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
    struct GroupHeader {
        WORD reserved, type, count;
    };
#pragma pack(pop)
    const std::string group = resourceBytes(MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14));
    check(group.size() == sizeof(GroupHeader) + sizeof(GroupEntry), "icon group 101 has one image");
    if (group.size() != sizeof(GroupHeader) + sizeof(GroupEntry))
        return;
    // Reading past the header relies on the size check above.
    const auto* entry = reinterpret_cast<const GroupEntry*>(group.data() + sizeof(GroupHeader));
    // The entry does not hold the image itself but the id of the resource that does.
    const std::string image = resourceBytes(MAKEINTRESOURCEW(entry->id), MAKEINTRESOURCEW(3));
    // rfind with position 0 can match only at the start, so this is a test for the prefix.
    check(image.rfind("\x89PNG\r\n\x1a\n", 0) == 0, "the icon image is PNG-compressed");
    check(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101)) != nullptr, "icon 101 loads");
}

// Both run at every start, before the window: neither may fail without a console or a debugger.
void startUp() {
    win32::attachConsole();
    const win32::ComApartment com;
    check(com.initialized(), "COM starts apartment-threaded on the main thread");
}

} // namespace

int main() {
    startUp();
    utf8FromUtf16Table();
    commandLineTable();
    windowGeometryTable();
    themeTable();
    versionBlock();
    manifest();
    icon();
    std::printf("%s\n", failures == 0 ? "all checks passed" : "some checks failed");
    return failures == 0 ? 0 : 1;
}
