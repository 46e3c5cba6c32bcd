// Running a program from a test under Windows (or Wine). A Windows program is
// started with CreateProcessW and its output read through pipes. A Linux
// program (the independent dBase tools, python3) can only be reached under
// Wine, which starts it without our standard handles and without reporting
// its exit status: it runs through /bin/sh, which writes both into files.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/TestSupport.h"

namespace enlazora::testing {
namespace fs = std::filesystem;
namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

// One argument quoted as the C runtime splits a command line.
std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

std::wstring CommandLineOf(const std::string& program, const std::vector<std::string>& arguments) {
  std::wstring line = Quoted(Wide(program));
  for (const auto& argument : arguments) line += L" " + Quoted(Wide(argument));
  return line;
}

// This process's environment with the extra "NAME=value" entries in place of
// their namesakes, as a block of NUL-terminated entries.
std::wstring EnvironmentBlock(const std::vector<std::string>& extra) {
  std::vector<std::wstring> entries;
  wchar_t* current = GetEnvironmentStringsW();
  for (const wchar_t* entry = current; *entry; entry += wcslen(entry) + 1) entries.emplace_back(entry);
  FreeEnvironmentStringsW(current);
  for (const auto& added : extra) {
    const auto wide = Wide(added);
    const auto name = wide.substr(0, wide.find(L'=') + 1);
    std::erase_if(entries, [&](const std::wstring& e) { return _wcsnicmp(e.c_str(), name.c_str(), name.size()) == 0; });
    entries.push_back(wide);
  }
  std::wstring block;
  for (const auto& entry : entries) block += entry + L'\0';
  return block + L'\0';
}

std::string Drain(HANDLE pipe) {
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(pipe);
  return text;
}

bool IsWindowsProgram(const std::string& program) {
  const auto extension = fs::path(program).extension().string();
  return extension.size() == 4 && _stricmp(extension.c_str(), ".exe") == 0;
}

ProcessResult RunWindowsProgram(const std::string& program, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(&outRead, &outWrite, &inheritable, 0) || !CreatePipe(&errRead, &errWrite, &inheritable, 0))
    throw std::runtime_error("CreatePipe failed");
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                               OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothing;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  auto line = CommandLineOf(program, arguments);
  auto block = EnvironmentBlock(environment);
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                      block.data(), nullptr, &startup, &process);
  const DWORD startError = GetLastError();
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  CloseHandle(nothing);
  if (!started) {
    CloseHandle(outRead);
    CloseHandle(errRead);
    throw std::runtime_error("cannot start " + program + ": error " + std::to_string(startError));
  }
  ProcessResult result;
  std::thread errReader([&] { result.err = Drain(errRead); });
  result.out = Drain(outRead);
  errReader.join();
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  result.exitStatus = static_cast<int>(status);
  return result;
}

// Starts a Linux program under Wine. What Wine hands back about it is not a
// process of its own (no handle to wait on or close), so none is used.
void StartLinuxProgram(const std::string& program, const std::vector<std::string>& arguments) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION ignored{};
  auto line = CommandLineOf(program, arguments);
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &ignored))
    throw std::runtime_error("cannot start " + program + ": error " + std::to_string(GetLastError()));
}

// Wine's own call for the Linux name of a Windows path.
std::string LinuxPath(const fs::path& path) {
  using Convert = char*(__cdecl*)(const wchar_t*);
  static const auto convert = reinterpret_cast<Convert>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  if (convert == nullptr) throw std::runtime_error("Linux programs can only be run under Wine");
  char* name = convert(path.wstring().c_str());
  if (name == nullptr) throw std::runtime_error("no Linux name for " + path.string());
  std::string unixName(name);
  HeapFree(GetProcessHeap(), 0, name);
  return unixName;
}

// Arguments naming a Windows path ("C:\...") are handed over by their Linux
// name; a Linux path that a Windows path operation extended ("/a/b\\c") gets
// its separators back.
std::string LinuxArgument(const std::string& argument) {
  const bool windowsPath = argument.size() > 2 && argument[1] == ':' && (argument[2] == '\\' || argument[2] == '/');
  if (windowsPath) return LinuxPath(fs::u8path(argument));
  if (!argument.starts_with("/")) return argument;
  std::string linuxPath = argument;
  std::replace(linuxPath.begin(), linuxPath.end(), '\\', '/');
  return linuxPath;
}

std::string ReadIfThere(const fs::path& file) {
  std::error_code missing;
  return fs::exists(file, missing) ? ReadBytes(file) : std::string();
}

ProcessResult RunLinuxProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment) {
  const TempFolder exchange;
  const auto out = LinuxPath(exchange / "out"), err = LinuxPath(exchange / "err");
  const auto status = LinuxPath(exchange / "status");
  std::vector<std::string> shell{"-c",
                                 "\"$@\" </dev/null >'" + out + "' 2>'" + err + "'; echo $? >'" + status +
                                     ".part'; mv '" + status + ".part' '" + status + "'",
                                 "sh", "env"};
  shell.insert(shell.end(), environment.begin(), environment.end());
  shell.push_back(LinuxArgument(program));
  for (const auto& argument : arguments) shell.push_back(LinuxArgument(argument));
  StartLinuxProgram("/bin/sh", shell);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (!fs::exists(exchange / "status")) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error(program + " did not end");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ProcessResult result;
  result.exitStatus = std::stoi(ReadBytes(exchange / "status"));
  result.out = ReadIfThere(exchange / "out");
  result.err = ReadIfThere(exchange / "err");
  return result;
}

}  // namespace

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
  return IsWindowsProgram(program) ? RunWindowsProgram(program, arguments, environment)
                                   : RunLinuxProgram(program, arguments, environment);
}

}  // namespace enlazora::testing
