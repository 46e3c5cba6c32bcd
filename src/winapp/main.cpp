// Enlazora for Windows: carries a school's timetabling data between Horalix
// and Quirenda; Horalix may start it inside one of its own windows.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/Locations.h"
#include "winapp/MainForm.h"
#include "winapp/WideText.h"

namespace {

// The arguments without the program's own path, as UTF-8.
std::vector<std::string> CommandLineArguments() {
  int count = 0;
  LPWSTR* given = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(enlazora::winapp::Narrow(given[i]));
  LocalFree(given);
  return arguments;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);

  enlazora::desktop::WindowSetup setup;
  setup.arguments = CommandLineArguments();
  setup.programFolder = enlazora::platform::ProgramFolder();
  setup.tableFolder = enlazora::platform::DefaultTableFolder();
  enlazora::winapp::TMForm MForm(std::move(setup));
  MForm.create(instance);
  MForm.show(showCommand);
  return MForm.run();
}
