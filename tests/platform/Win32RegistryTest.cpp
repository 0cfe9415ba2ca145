// The current user's registry through Win32Registry, run under Wine (or Windows). The values
// are read back with raw API calls and by another process (reg.exe), so they are really in
// the registry, with the right types, when a write returns.
#include "platform/win32/Utf.h"
#include "platform/win32/Win32Registry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace kv::platform::win32 {
namespace {

// Outer backslashes on purpose: Open is expected to strip them, as the path test below checks.
constexpr char TestKey[] = "\\Software\\Quorvick\\KestrelviewRegistryTest\\";
// The raw form without outer backslashes, for RegDeleteTreeW, RegGetValueW and RegCreateKeyExW.
constexpr wchar_t TestKeyWide[] = L"Software\\Quorvick\\KestrelviewRegistryTest";

// Runs a command line and returns what it printed.
std::string Output(const std::wstring& commandLine) {
    // Both pipe handles are created inheritable; then the read end is made non-inheritable, so the
    // child inherits only the write end.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return "(no pipe)";
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine;
    // CreateProcessW may modify the command line it is given, so a writable copy is passed.
    const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                        nullptr, &startup, &process);
    // The parent closes its copy of the write end before reading, so ReadFile reports the end once
    // the child exits instead of blocking forever.
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
        // Waits at most 10 s after the output ends, and closes the handles either way.
        WaitForSingleObject(process.hProcess, 10000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        output = "(reg.exe did not start)";
    }
    CloseHandle(readEnd);
    return output;
}

// The type of a value as stored, with no expansion; REG_NONE stays if the call fills in no type.
DWORD RawType(const wchar_t* name) {
    DWORD type = REG_NONE;
    RegGetValueW(HKEY_CURRENT_USER, TestKeyWide, name, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, nullptr);
    return type;
}

class Win32RegistryTest : public testing::Test {
protected:
    // The whole test key is deleted before and after each test, so every test starts without it;
    // the first test's check that a read-only Open gives null depends on this.
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, TestKeyWide); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, TestKeyWide); }

    // Writes around Win32Registry, to plant value types and sizes that Read must cope with.
    void SetRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, TestKeyWide, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }

    Win32Registry registry;
};

TEST_F(Win32RegistryTest, WritesLandWithTheirTypesAndAnotherProcessSeesThem) {
    EXPECT_EQ(registry.Open(TestKey, false), nullptr) << "no key before the first write";
    {
        // The key is released at the end of this block, before the raw reads and reg.exe look at
        // the values.
        auto key = registry.Open(TestKey, true);
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(key->WriteString("ParamsForm.PathEdit", "C:\\Bilder\\Größe"));
        // -20 stored as a 32-bit unsigned value is 0xFFFFFFEC, the hex form reg.exe is expected to
        // print below.
        EXPECT_TRUE(key->WriteDWord("FormMain.Left", static_cast<uint32_t>(-20)));
        EXPECT_TRUE(key->WriteString("Empty", ""));
    }
    EXPECT_EQ(RawType(L"ParamsForm.PathEdit"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(RawType(L"FormMain.Left"), static_cast<DWORD>(REG_DWORD));

    const std::string listed = Output(L"reg.exe query \"HKCU\\Software\\Quorvick\\KestrelviewRegistryTest\"");
    EXPECT_NE(listed.find("FormMain.Left"), std::string::npos) << listed;
    EXPECT_NE(listed.find("REG_DWORD"), std::string::npos) << listed;
    EXPECT_NE(listed.find("0xffffffec"), std::string::npos) << listed;
    EXPECT_NE(listed.find("ParamsForm.PathEdit"), std::string::npos) << listed;
    EXPECT_NE(listed.find("REG_SZ"), std::string::npos) << listed;

    auto key = registry.Open(TestKey, false);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Read("paramsform.pathedit"), RegistryValue::String("C:\\Bilder\\Größe")) << "any letter case";
    EXPECT_EQ(key->Read("FormMain.Left"), RegistryValue::DWord(0xFFFFFFECu));
    EXPECT_EQ(key->Read("Empty"), RegistryValue::String(""));
    EXPECT_EQ(key->Read("Missing"), std::nullopt);
}

TEST_F(Win32RegistryTest, OtherKindsOfValueAreToldApart) {
    const std::wstring expand = L"%SystemRoot%\\x";
    // The size is in bytes and includes the terminating null.
    SetRaw(L"Expand", REG_EXPAND_SZ, expand.c_str(), static_cast<DWORD>((expand.size() + 1) * sizeof(wchar_t)));
    const wchar_t unterminated[] = {L'a', L'b'};
    // Two wide characters with no terminator; Read is expected to give "ab" without going past the
    // data.
    SetRaw(L"Unterminated", REG_SZ, unterminated, sizeof unterminated);
    const BYTE binary[] = {1, 2, 3};
    SetRaw(L"Binary", REG_BINARY, binary, sizeof binary);
    const uint64_t wide = 7;
    SetRaw(L"Qword", REG_QWORD, &wide, sizeof wide);
    // A DWORD type with only 2 bytes of data is classed Other, like the binary and QWORD values.
    SetRaw(L"ShortDword", REG_DWORD, binary, 2);
    std::wstring big(5000, L'x');
    SetRaw(L"Big", REG_SZ, big.c_str(), static_cast<DWORD>((big.size() + 1) * sizeof(wchar_t)));

    auto key = registry.Open(TestKey, false);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Read("Expand"), (RegistryValue{RegistryValueType::ExpandString, "%SystemRoot%\\x", 0})) << "not expanded";
    EXPECT_EQ(key->Read("Unterminated"), RegistryValue::String("ab"));
    // A long string checks that Read returns all 5000 characters, not a shortened prefix.
    EXPECT_EQ(key->Read("Big")->text.size(), 5000u);
    for (const char* name : {"Binary", "Qword", "ShortDword"})
        EXPECT_EQ(key->Read(name)->type, RegistryValueType::Other) << name;
}

TEST_F(Win32RegistryTest, PathsIgnoreOuterBackslashesAndCase) {
    // Created without outer backslashes in one letter case, then opened with them in another: the
    // write through the second key reads back as "n" through TestKey, so all three forms reach the
    // same key.
    ASSERT_NE(registry.Open("Software\\Quorvick\\KestrelviewRegistryTest", true), nullptr);
    auto key = registry.Open("\\SOFTWARE\\quorvick\\kestrelviewregistrytest\\", true);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->WriteDWord("N", 5));
    auto reading = registry.Open(TestKey, false);
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->Read("n"), RegistryValue::DWord(5));
    EXPECT_FALSE(reading->WriteDWord("N", 6)) << "a key opened for reading refuses writes";
}

}  // namespace
}  // namespace kv::platform::win32
